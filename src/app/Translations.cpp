/*
 * Keeps the translators of at most one language installed in the application. use() first takes
 * out the previous pair, then loads the program's file and Qt's; a translator is installed and
 * stored only when its file could be loaded. The members own the translators, and the destructor
 * removes them through the same remove().
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarvik
{

Translations::Translations() = default;

Translations::~Translations()
{
    remove();
}

QString Translations::localeName(int languageIndex)
{
    // The order of the Language menu: English, Spanish, German, French, Dutch.
    switch (languageIndex) {
    case 1:
        return QStringLiteral("es");
    case 2:
        return QStringLiteral("de");
    case 3:
        return QStringLiteral("fr");
    case 4:
        return QStringLiteral("nl");
    default:
        return {};
    }
}

QString Translations::programFile(const QString &folder, int languageIndex)
{
    const QString locale = localeName(languageIndex);
    if (locale.isEmpty())
        return {};
    return folder + QStringLiteral("/tarvik_") + locale + QStringLiteral(".qm");
}

void Translations::remove()
{
    for (std::unique_ptr<QTranslator> *t : {&m_program, &m_qt}) {
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    }
}

bool Translations::use(int languageIndex, const QString &folder)
{
    remove();
    // Stored before anything is loaded, so languageIndex() tells the language asked for even when
    // its file fails to load.
    m_index = languageIndex;
    const QString locale = localeName(languageIndex);
    if (locale.isEmpty())
        return true;
    bool ok = true;
    auto program = std::make_unique<QTranslator>();
    if (program->load(programFile(folder, languageIndex))) {
        QCoreApplication::installTranslator(program.get());
        // The move hands over ownership only; the translator stays at the address the application
        // was given.
        m_program = std::move(program);
    } else {
        ok = false;
    }
    // Qt's file is optional: without it Qt's own texts stay untranslated, but the result still
    // depends on the program's file alone.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + locale,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        m_qt = std::move(qt);
    }
    return ok;
}

} // namespace tarvik
