#pragma once

// Connects the main window's requests to the parts of the program around it
// (lookup, maps, dialogs, output), once. Made in main; the tests build the
// window without it, so they never reach the network or other programs.

#include <memory>

namespace tarvik
{

struct AppState;
class MainWindow;
class Prompter;

class AppWiring
{
public:
    // All three must outlive the wiring.
    AppWiring(AppState &state, MainWindow &window, Prompter &prompter);
    ~AppWiring();

    // After the window's start-up: the check for a newer version, then the
    // first start asks for the own station (once, while it is unset); while
    // the own position stays unset the status line says so and where to set
    // it, once.
    void started();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace tarvik
