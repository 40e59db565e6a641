#include "AppWiring.h"

#include "app/AppState.h"
#include "app/MainWindow.h"

namespace tarvik
{

struct AppWiring::Parts {
};

AppWiring::AppWiring(AppState &state, MainWindow &window) : m_parts(std::make_unique<Parts>())
{
    Q_UNUSED(state);
    MainWindowHooks hooks;
    window.setHooks(std::move(hooks));
}

AppWiring::~AppWiring() = default;

} // namespace tarvik
