#pragma once

// The looks the windows are tried under: a widget style with a light or a
// dark palette. The dark one is the "darker" colour scheme a desktop's
// palette tool hands out, colour for colour.

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

namespace tarvik::test
{

inline QPalette darkerPalette()
{
    // In QPalette::ColorRole order, WindowText to PlaceholderText.
    static const char *const kColours[] = {
        "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
        "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
        "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette p;
    for (int role = 0; role < int(std::size(kColours)); ++role) {
        if (role == QPalette::NoRole)
            continue;
        const QColor c = QColor::fromString(QLatin1String(kColours[role]));
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, QPalette::ColorRole(role), c);
    }
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                  QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, r, QColor(0x80, 0x80, 0x80));
    return p;
}

// The style the application chose before any test changed it.
inline QString &defaultStyleName()
{
    static QString name;
    return name;
}

inline void rememberDefaultStyle()
{
    if (defaultStyleName().isEmpty())
        defaultStyleName() = QApplication::style()->name();
}

// Style name as QStyleFactory knows it, "default" for the one the
// application chose itself.
inline bool applyLook(const QString &styleName, bool dark)
{
    const QString name = styleName == QLatin1String("default") ? defaultStyleName() : styleName;
    QStyle *style = QStyleFactory::create(name);
    if (!style)
        return false;
    QApplication::setStyle(style);
    QApplication::setPalette(dark ? darkerPalette() : style->standardPalette());
    return true;
}

inline bool hasStyle(const QString &name)
{
    return name == QLatin1String("default") ||
           QStyleFactory::keys().contains(name, Qt::CaseInsensitive);
}

// The looks every window is tried under, as the rows of a data table.
inline void addLookRows()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::newRow("Fusion light") << QStringLiteral("Fusion") << false;
    QTest::newRow("Fusion dark") << QStringLiteral("Fusion") << true;
    QTest::newRow("Windows light") << QStringLiteral("Windows") << false;
    QTest::newRow("Windows dark") << QStringLiteral("Windows") << true;
    QTest::newRow("Adwaita light") << QStringLiteral("Adwaita") << false;
    QTest::newRow("Adwaita-Dark") << QStringLiteral("Adwaita-Dark") << false;
    QTest::newRow("default light") << QStringLiteral("default") << false;
    QTest::newRow("default dark") << QStringLiteral("default") << true;
}

// In a test of those rows: the row's look, or the row skipped when its
// style's plugin is missing here.
#define TARVIK_APPLY_LOOK()                                                                        \
    QFETCH(QString, style);                                                                        \
    QFETCH(bool, dark);                                                                            \
    if (!tarvik::test::hasStyle(style))                                                            \
        QSKIP("the style's plugin is not installed");                                              \
    QVERIFY(tarvik::test::applyLook(style, dark))

} // namespace tarvik::test
