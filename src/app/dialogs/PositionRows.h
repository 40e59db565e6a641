#pragma once

// The own position's rows of a window, in the Setup window's places: the
// latitude and longitude boxes with their captions on one row, the
// locator's caption and box under them, then the line that says what is
// wrong with a box. PositionBoxes keeps the boxes in step.

class QLabel;
class QLineEdit;
class QWidget;

namespace tarvik
{

struct LanguageTexts;
class PositionBoxes;

struct PositionRows {
    QLabel *latCaption = nullptr;
    QLineEdit *lat = nullptr;
    QLabel *lonCaption = nullptr;
    QLineEdit *lon = nullptr;
    QLabel *locatorCaption = nullptr;
    QLineEdit *locator = nullptr;
    QLabel *problem = nullptr;
    PositionBoxes *boxes = nullptr;

    // The captions the language file gives the Setup window (latitude,
    // longitude, locator), shown as it writes them.
    void setCaptions(const LanguageTexts &texts) const;
};

// Makes the rows in window: the numbers' row at numbersTop, the locator's
// at locatorTop, the problem line under it; the captions are named
// latCaptionName and lonCaptionName, the rest as in every such window.
PositionRows makePositionRows(QWidget *window, int numbersTop, int locatorTop,
                              const char *latCaptionName, const char *lonCaptionName);

// A label for plain text (never markup: a language file or an answer
// fills it) and a box, each named and placed in window.
QLabel *plainLabel(QWidget *window, const char *name, int x, int y, int width, int height);
QLineEdit *namedBox(QWidget *window, const char *name, int x, int y, int width, int height);

} // namespace tarvik
