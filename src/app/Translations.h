#pragma once

// The program's own captions, messages and tooltips in the operator's language,
// and Qt's (dialog buttons and the like): the translators of one language,
// installed in the application. The language files set the captions they
// carry; everything else goes through tr() and these translators. English is
// the source text and has none.

#include <QString>

#include <memory>

class QTranslator;

namespace tarvik
{

class Translations
{
public:
    Translations();
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The locale name of a languageIndex ("es", "de", "fr", "nl"); empty for
    // English and an index outside 0 to 4.
    static QString localeName(int languageIndex);
    // The program's translation file of a language in folder
    // ("<folder>/tarvik_es.qm"); empty for English.
    static QString programFile(const QString &folder, int languageIndex);

    // Removes the translators in use and installs those of the language:
    // tarvik_<locale>.qm from folder (the shipped Languages folder, so an
    // update of the program reaches every operator) and Qt's own
    // qtbase_<locale>.qm. Every window then receives a LanguageChange event.
    // False when the program's file of a language other than English could not
    // be loaded (the captions then stay English).
    bool use(int languageIndex, const QString &folder);
    int languageIndex() const { return m_index; }

private:
    void remove();

    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
    int m_index = 0;
};

} // namespace tarvik
