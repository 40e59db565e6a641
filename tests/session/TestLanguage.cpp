#include "platform/TextCodec.h"
#include "session/LanguageFile.h"
#include "session/LanguageTexts.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tarvik;

namespace
{

// The position in this list is the language index used throughout: 0 English, 1 Spanish, 2 German,
// 3 French, 4 Dutch. Reordering it would break the tests that pass a bare index and expect that
// language's message.
const QStringList kLanguageFiles = {"Tarvik_English.Language", "Tarvik_Spanish.Language",
                                    "Tarvik_German.Language", "Tarvik_French.Language",
                                    "Tarvik_Dutch.Language"};

// A data folder whose Languages folder holds the given lines under a language's file name.
void writeLanguage(const QTemporaryDir &dir, int index, const QStringList &lines)
{
    // The index has to be 0 to 4, as languageFilePath gives an empty path for others. A failed
    // write ends this helper but not the test that called it.
    QDir(dir.path()).mkpath("Languages");
    QVERIFY(writeTextLines(languageFilePath(dir.path(), index), lines));
}

QStringList valueLines(const QStringList &values)
{
    QStringList lines{"Tarvik  3.12"};
    for (const QString &v : values)
        lines << "key=" + v;
    return lines;
}

// 56 distinct values, "v2" ... "v57", so a value names the line it came from.
QStringList numberedValues(int count = kLanguageValueCount)
{
    // A smaller count gives the values of a file that ends early: 29 gives "v2" to "v30", a file
    // whose last line is 30.
    QStringList values;
    for (int line = kLanguageFirstValueLine; line < kLanguageFirstValueLine + count; ++line)
        values << QStringLiteral("v%1").arg(line);
    return values;
}

int lineOf(LanguageTarget target)
{
    for (const LanguageLine &l : languageLines()) {
        if (l.target == target)
            return l.line;
    }
    return 0;
}

// An empty result means that the file was not found, so shippedFile tests for that before it opens
// the path.
QString shippedPath(const QString &name)
{
    return QFINDTESTDATA("../../data/Languages/" + name);
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows fix the rule that a line passes when it ends in "Tarvik  3.12", with two spaces and
    // in that letter case. Text in front is allowed, even with no gap before the name, while a
    // single character after the version, such as a space, fails the line.
    void versionLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("passes");
        QTest::newRow("version alone") << "Tarvik  3.12" << true;
        QTest::newRow("title without the name") << "English language file for Tarvik  3.12" << true;
        QTest::newRow("title holding the name") << "Tarvik language file, Tarvik  3.12" << true;
        QTest::newRow("name run together") << "TarvikTarvik  3.12" << true;
        QTest::newRow("one space") << "Tarvik 3.12" << false;
        QTest::newRow("trailing space") << "Tarvik  3.12 " << false;
        QTest::newRow("name after the version") << "Tarvik  3.12 Tarvik" << false;
        QTest::newRow("other version") << "Tarvik  3.11" << false;
        QTest::newRow("lower case") << "tarvik  3.12" << false;
        QTest::newRow("no name") << "3.12" << false;
        QTest::newRow("empty") << "" << false;
    }
    void versionLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, passes);
        QCOMPARE(isVersionLine(line), passes);
        // The same line heading an otherwise complete file decides its fate.
        QStringList lines = valueLines(numberedValues());
        lines[0] = line;
        const LanguageFile file = parseLanguageFile(lines);
        QCOMPARE(file.status,
                 passes ? LanguageFileStatus::Complete : LanguageFileStatus::WrongVersion);
        // A wrong version yields no values at all, although the 56 value lines below it are in
        // order. This differs from a file that is merely too short, which keeps what was read.
        QCOMPARE(file.values.size(), passes ? kLanguageValueCount : 0);
    }

    // The value is what follows the last equals sign, trimmed at both ends; without an equals sign
    // it is the whole line, trimmed. So "a=b=c" gives "c", and a text that itself holds an equals
    // sign would lose all up to it. Spaces inside the value stay as they are.
    void valueLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        // clang-format off
        QTest::newRow("key=word") << "MenuHelp=Help" << "Help";
        QTest::newRow("word alone") << "Help" << "Help";
        QTest::newRow("key = value") << "key = value" << "value";
        QTest::newRow("a=b=c") << "a=b=c" << "c";
        QTest::newRow("surrounding spaces") << "key=   two  words   " << "two  words";
        QTest::newRow("spaces without key") << "  Sort by callsign  " << "Sort by callsign";
        QTest::newRow("empty value") << "Unused27=" << "";
        QTest::newRow("equals only") << "=" << "";
        QTest::newRow("empty line") << "" << "";
        QTest::newRow("placeholders kept") << "x=Update xxx from ???" << "Update xxx from ???";
        // clang-format on
    }
    void valueLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, value);
        QCOMPARE(languageValue(line), value);
    }

    void lineTable()
    {
        const auto &lines = languageLines();
        int captions = 0;
        for (int i = 0; i < kLanguageValueCount; ++i) {
            const LanguageLine &l = lines[i];
            QCOMPARE(l.line, i + 2);
            QCOMPARE(languageTarget(l.line), l.target);
            // Lines 2 to 20 are the main window's captions; nothing else is.
            QCOMPARE(isWindowCaption(l.target), l.line <= 20);
            captions += isWindowCaption(l.target);
            if (l.target != LanguageTarget::None)
                QVERIFY2(!QString(l.english).isEmpty(), l.key);
        }
        QCOMPARE(captions, 19);
        QCOMPARE(languageTarget(1), LanguageTarget::None);
        QCOMPARE(languageTarget(58), LanguageTarget::None);
        QCOMPARE(languageTarget(21), LanguageTarget::LanguageNameEnglish);
        QCOMPARE(languageTarget(25), LanguageTarget::LanguageNameDutch);
        QCOMPARE(languageTarget(30), LanguageTarget::GridText);
        QCOMPARE(languageTarget(48), LanguageTarget::ClearListQuestion);
        QCOMPARE(languageTarget(55), LanguageTarget::ListWord);
        QCOMPARE(languageTarget(57), LanguageTarget::UpdateEntryText);
        for (int line : {27, 29, 33, 43, 49, 52, 54})
            QCOMPARE(languageTarget(line), LanguageTarget::None);
        // Every target except None appears exactly once.
        for (int t = 1; t < int(LanguageTarget::Count); ++t) {
            int n = 0;
            for (const LanguageLine &l : lines)
                n += l.target == LanguageTarget(t);
            QCOMPARE(n, 1);
        }
    }

    void textsKeepOnlyTheirOwnTargets()
    {
        LanguageTexts texts;
        // MenuSetup is a window caption. Captions go to the window through the load result, so
        // LanguageTexts refuses them, returns false and stores nothing.
        QVERIFY(!texts.set(LanguageTarget::MenuSetup, "x"));
        QVERIFY(!texts.set(LanguageTarget::None, "x"));
        QVERIFY(texts.text(LanguageTarget::MenuSetup).isEmpty());
        QVERIFY(texts.set(LanguageTarget::LanguageNameGerman, "Deutsch"));
        QCOMPARE(texts.languageNames[2], "Deutsch");
        QVERIFY(texts.set(LanguageTarget::SetupLonLabel, "Länge:"));
        QCOMPARE(texts.lonLabel, "Länge:");
        QCOMPARE(texts.text(LanguageTarget::SetupLonLabel), "Länge:");
        // The defaults are the English texts of the table.
        const LanguageTexts english;
        for (const LanguageLine &l : languageLines()) {
            if (l.target != LanguageTarget::None && !isWindowCaption(l.target))
                QCOMPARE(english.text(l.target), QString(l.english));
        }
    }

    void placeholders()
    {
        QCOMPARE(fillPlaceholders(u"xxx and xxx, XXX", u"DL1ABC"), "DL1ABC and DL1ABC, XXX");
        QCOMPARE(fillPlaceholders(u"Update xxx from ???", u"DL1ABC"), "Update DL1ABC from ???");
        QCOMPARE(fillPlaceholders(u"Update xxx from ???", u"DL1ABC", u"QRZ"),
                 "Update DL1ABC from QRZ");
        // Replacements are not searched again.
        QCOMPARE(fillPlaceholders(u"xxx ???", u"a???", u"bxxx"), "a??? bxxx");
        QCOMPARE(fillPlaceholders(u"xxxx", u"K"), "Kx");
        QCOMPARE(fillPlaceholders(u"no placeholder", u"K"), "no placeholder");
    }

    void fileNamesAndMessages()
    {
        for (int i = 0; i < kLanguageCount; ++i)
            QCOMPARE(languageFileName(i), kLanguageFiles[i]);
        // An index outside 0 to 4 gives an empty name and an empty path, so a caller can pass it
        // on and end up with a file that is not found.
        QVERIFY(languageFileName(-1).isEmpty());
        QVERIFY(languageFileName(5).isEmpty());
        QCOMPARE(languageFilePath("/d", 2), "/d/Languages/Tarvik_German.Language");
        QVERIFY(languageFilePath("/d", 5).isEmpty());
        // French and Dutch have messages of their own; the other indexes tried here, 7 among them,
        // get the English one. The messages cannot come from the language file, since they are
        // shown when that file is no use.
        QCOMPARE(wrongVersionMessage(0), "Wrong language file version.");
        QCOMPARE(wrongVersionMessage(2), "Wrong language file version.");
        QCOMPARE(wrongVersionMessage(3), "Mauvaise version de fichier langage.");
        QCOMPARE(wrongVersionMessage(4), "Foute taalbestand versie.");
        QCOMPARE(missingOrCorruptMessage(1), "Language file not found or corrupt");
        QCOMPARE(missingOrCorruptMessage(3), "Fichier langage non trouvé ou corrompu.");
        QCOMPARE(missingOrCorruptMessage(4), "Taalbestand ontbreekt of corrupt.");
        QCOMPARE(missingOrCorruptMessage(7), "Language file not found or corrupt");
    }

    // The count leaves out the version line, so 55 values make a file of 56 lines, one short of
    // complete. Values read before an early end are kept in the result even though the status is a
    // failure. With 60 values the file has 61 lines, and the last four are ignored.
    void fileLength_data()
    {
        QTest::addColumn<int>("valueLines");
        QTest::addColumn<LanguageFileStatus>("status");
        QTest::addColumn<int>("read");
        QTest::newRow("version line only") << 0 << LanguageFileStatus::MissingOrCorrupt << 0;
        QTest::newRow("ends at line 30") << 29 << LanguageFileStatus::MissingOrCorrupt << 29;
        QTest::newRow("ends at line 56") << 55 << LanguageFileStatus::MissingOrCorrupt << 55;
        QTest::newRow("exactly 57 lines") << 56 << LanguageFileStatus::Complete << 56;
        QTest::newRow("lines after 57 ignored") << 60 << LanguageFileStatus::Complete << 56;
    }
    void fileLength()
    {
        QFETCH(int, valueLines);
        QFETCH(LanguageFileStatus, status);
        QFETCH(int, read);
        // The fetched number hides the helper of the same name, hence the leading colons.
        const LanguageFile file = parseLanguageFile(::valueLines(numberedValues(valueLines)));
        QCOMPARE(file.status, status);
        QCOMPARE(file.values, numberedValues(read));
    }

    void emptyOrUnreadableFile()
    {
        // Three ways to have nothing to read: a file without lines, a read that failed, and an
        // empty path. They share one status, so a caller cannot tell them apart.
        QCOMPARE(parseLanguageFile(QStringList{}).status, LanguageFileStatus::MissingOrCorrupt);
        QCOMPARE(parseLanguageFile(std::nullopt).status, LanguageFileStatus::MissingOrCorrupt);
        QCOMPARE(readLanguageFile(QString()).status, LanguageFileStatus::MissingOrCorrupt);
    }

    // The loader on a data folder, as the window calls it.
    void loadEndingAtLine30()
    {
        QTemporaryDir dir;
        writeLanguage(dir, 3, valueLines(numberedValues(29)));
        LanguageTexts texts;
        texts.languageNames[0] = "left over";
        texts.latLabel = "previous Lat";
        texts.listWord = "previous List";
        const LanguageLoadResult r = loadLanguageTexts(dir.path(), 3, texts);
        // A failure status does not mean that nothing happened: the texts read up to the break are
        // already in place, and the captions come back with the error message for the window to
        // show.
        QCOMPARE(r.status, LanguageFileStatus::MissingOrCorrupt);
        QCOMPARE(r.message, "Fichier langage non trouvé ou corrompu.");
        // Lines 2 to 20 reached the window, in order.
        QCOMPARE(r.captions.size(), qsizetype(19));
        for (qsizetype i = 0; i < r.captions.size(); ++i) {
            QCOMPARE(r.captions[i].target, languageTarget(int(i) + 2));
            QCOMPARE(r.captions[i].value, QStringLiteral("v%1").arg(i + 2));
        }
        // Lines 21 to 30 were applied, lines 31 on keep what they had.
        QCOMPARE(texts.languageNames[0], "v21");
        QCOMPARE(texts.languageNames[4], "v25");
        QCOMPARE(texts.meText, "v26");
        QCOMPARE(texts.setupHeading, "v28");
        QCOMPARE(texts.gridText, "v30");
        QCOMPARE(texts.latLabel, "previous Lat");
        QCOMPARE(texts.listWord, "previous List");
    }

    void loadWrongVersionChangesNothing_data()
    {
        QTest::addColumn<QString>("versionLine");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("one space, Dutch") << "Tarvik 3.12" << 4 << "Foute taalbestand versie.";
        QTest::newRow("trailing space, French") << "Tarvik  3.12 " << 3 << "Mauvaise version de fichier langage.";
        QTest::newRow("no name, German") << "Sprachdatei" << 2 << "Wrong language file version.";
        // clang-format on
    }
    // Unlike a file that is too short, one with a wrong version applies none of its values, and no
    // captions come back. The language names are the exception: they return to their defaults,
    // which is why one of them is set to "before" first.
    void loadWrongVersionChangesNothing()
    {
        QFETCH(QString, versionLine);
        QFETCH(int, index);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QStringList lines = valueLines(numberedValues());
        lines[0] = versionLine;
        writeLanguage(dir, index, lines);
        LanguageTexts texts;
        texts.meText = "before";
        texts.languageNames[1] = "before";
        const LanguageLoadResult r = loadLanguageTexts(dir.path(), index, texts);
        QCOMPARE(r.status, LanguageFileStatus::WrongVersion);
        QCOMPARE(r.message, message);
        QVERIFY(r.captions.isEmpty());
        QCOMPARE(texts.meText, "before");
        // The names are reset before the file is opened.
        QCOMPARE(texts.languageNames, LanguageTexts::defaultLanguageNames());
    }

    void loadMissingFile_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << 0 << "Language file not found or corrupt";
        QTest::newRow("French") << 3 << "Fichier langage non trouvé ou corrompu.";
        QTest::newRow("Dutch") << 4 << "Taalbestand ontbreekt of corrupt.";
        // Indexes 5 and -1 belong to no language. They have to end as a missing file with the
        // English message, not as a read outside a table.
        QTest::newRow("index 5") << 5 << "Language file not found or corrupt";
        QTest::newRow("index -1") << -1 << "Language file not found or corrupt";
    }
    void loadMissingFile()
    {
        QFETCH(int, index);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // Another language's file is there; it must not be taken instead.
        writeLanguage(dir, index == 0 ? 1 : 0, valueLines(numberedValues()));
        LanguageTexts texts;
        texts.gridText = "kept";
        const LanguageLoadResult r = loadLanguageTexts(dir.path(), index, texts);
        QCOMPARE(r.status, LanguageFileStatus::MissingOrCorrupt);
        QCOMPARE(r.message, message);
        QVERIFY(r.captions.isEmpty());
        QCOMPARE(texts.gridText, "kept");
    }

    void loadWindows1252AndLineFeeds_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("lone CR") << QByteArray("\r");
    }
    void loadWindows1252AndLineFeeds()
    {
        QFETCH(QByteArray, lineEnd);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("Languages");
        // The title in front of the name is allowed by the version rule. The same bytes are built
        // with either line end, so both have to split into 57 lines.
        QByteArray bytes = "Titel Tarvik  3.12" + lineEnd;
        for (int line = 2; line <= 57; ++line)
            bytes += (line == 24 ? QByteArray("LanguageName4 = Fran\xe7"
                                              "ais ")
                                 : QByteArray("k=v")) +
                     lineEnd;
        QFile f(languageFilePath(dir.path(), 3));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing writes out the buffered bytes, which the load below reads through a file handle
        // of its own.
        f.close();
        LanguageTexts texts;
        const LanguageLoadResult r = loadLanguageTexts(dir.path(), 3, texts);
        QCOMPARE(r.status, LanguageFileStatus::Complete);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(texts.languageNames[3], "Français");
    }

    void shippedFile_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < kLanguageCount; ++i)
            QTest::newRow(qPrintable(kLanguageFiles[i])) << i;
    }
    // Bytes: Windows-1252 text, CR LF after every one of exactly 57 lines.
    void shippedFile()
    {
        QFETCH(int, index);
        const QString path = shippedPath(kLanguageFiles[index]);
        QVERIFY2(!path.isEmpty(), qPrintable(kLanguageFiles[index]));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        // The three counts work together: with 57 pairs, 57 line feeds and 57 carriage returns, no
        // lone one of either kind can be left over.
        QCOMPARE(bytes.count("\r\n"), 57);
        QCOMPARE(bytes.count('\n'), 57);
        QCOMPARE(bytes.count('\r'), 57);
        for (char c : bytes) {
            // char may be signed, and then a byte such as E7 would be -25 and fail the test
            // against 0x20 below.
            const auto b = static_cast<unsigned char>(c);
            // Controls other than CR LF, and the five bytes Windows-1252 leaves unassigned.
            QVERIFY2(b >= 0x20 || b == '\r' || b == '\n', qPrintable(QString::number(b)));
            QVERIFY2(b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D,
                     qPrintable(QString::number(b)));
        }
        const QStringList lines = splitLines(decodeWindows1252(bytes));
        QCOMPARE(lines.size(), 57);
        QVERIFY(isVersionLine(lines[0]));
    }

    // Every file: same keys as English in the same order, a value on every used line, and the
    // placeholders exactly where English has them.
    void shippedFileMatchesEnglish()
    {
        QFETCH(int, index);
        const auto english = readTextLines(shippedPath(kLanguageFiles[0]));
        const auto lines = readTextLines(shippedPath(kLanguageFiles[index]));
        // Both reads can fail, and the lines below use their results unchecked.
        QVERIFY(english && lines);
        QCOMPARE(lines->size(), english->size());
        for (int n = 2; n <= 57; ++n) {
            const QString &line = lines->at(n - 1);
            const QString &englishLine = english->at(n - 1);
            const LanguageLine &row = languageLines()[n - 2];
            const QString where = kLanguageFiles[index] + " line " + QString::number(n);
            const qsizetype eq = line.indexOf('=');
            // Greater than 0, not just found: an equals sign at the very start would mean an empty
            // key.
            QVERIFY2(eq > 0, qPrintable(where));
            QCOMPARE(line.left(eq), englishLine.left(englishLine.indexOf('=')));
            const QString value = languageValue(line);
            const QString englishValue = languageValue(englishLine);
            // For English the comparison above is of the file with itself, so here it is held
            // against the table in the code. A change to an English text or key therefore has to
            // be made in both places.
            if (index == 0) {
                QCOMPARE(line.left(eq), QString(row.key));
                QCOMPARE(value, QString(row.english));
            }
            // This works both ways: an unused line must have no value, and a used one must not be
            // empty.
            QCOMPARE(value.isEmpty(), row.target == LanguageTarget::None);
            QVERIFY2(value == value.trimmed(), qPrintable(where));
            // The number of placeholders on the line is compared, not their position, so a
            // translation is free to order its sentence differently.
            QVERIFY2(value.count("xxx") == englishValue.count("xxx"), qPrintable(where));
            QVERIFY2(value.count("???") == englishValue.count("???"), qPrintable(where));
        }
    }
    // Qt Test finds the rows of a test by its name with _data added, so sharing the rows takes a
    // forwarding function.
    void shippedFileMatchesEnglish_data() { shippedFile_data(); }

    // Where the texts are used, the English file has the placeholders its users replace.
    void englishPlaceholders()
    {
        const LanguageFile file = readLanguageFile(shippedPath(kLanguageFiles[0]));
        QCOMPARE(file.status, LanguageFileStatus::Complete);
        for (int n = 2; n <= 57; ++n) {
            const QString &value = file.values[n - 2];
            const bool call = n == 44 || n == 45 || n == 46 || n == 48 || n == 50 || n == 51 ||
                              n == 56 || n == 57;
            QCOMPARE(value.contains("xxx"), call);
            QCOMPARE(value.contains("???"), n == 57);
        }
    }

    void shippedFileLoads_data() { shippedFile_data(); }
    // Loaded after another language, each file replaces every text and caption.
    void shippedFileLoads()
    {
        QFETCH(int, index);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("Languages");
        for (const QString &name : kLanguageFiles)
            QVERIFY(QFile::copy(shippedPath(name), dir.path() + "/Languages/" + name));
        // Another language goes in first, so that a text the second load misses would still show
        // the old language. That is German, or Dutch when German itself is under test.
        const int other = index == 2 ? 4 : 2;
        LanguageTexts texts;
        QCOMPARE(loadLanguageTexts(dir.path(), other, texts).status, LanguageFileStatus::Complete);
        const LanguageLoadResult r = loadLanguageTexts(dir.path(), index, texts);
        QCOMPARE(r.status, LanguageFileStatus::Complete);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(r.captions.size(), qsizetype(19));
        const LanguageFile file = readLanguageFile(shippedPath(kLanguageFiles[index]));
        QCOMPARE(file.values.size(), kLanguageValueCount);
        for (const auto &[target, value] : r.captions)
            QCOMPARE(value, file.values[lineOf(target) - 2]);
        for (int n = 2; n <= 57; ++n) {
            const LanguageTarget t = languageTarget(n);
            if (t != LanguageTarget::None && !isWindowCaption(t))
                QCOMPARE(texts.text(t), file.values[n - 2]);
        }
        // English loaded over German has to bring back the built-in defaults, so a switch back
        // leaves nothing behind.
        if (index == 0) {
            QCOMPARE(texts.languageNames, LanguageTexts::defaultLanguageNames());
            QCOMPARE(texts.text(LanguageTarget::ClearListQuestion),
                     LanguageTexts().clearListQuestion);
        }
        // The languages differ in more than their names.
        if (index != 0) {
            const LanguageTexts english;
            // Either word alone may be spelled as in English, so it is enough that one of the two
            // differs; the nickname prompt has to differ in each translation.
            QVERIFY(texts.listWord != english.listWord || texts.meText != english.meText);
            QVERIFY(texts.nicknamePrompt != english.nicknamePrompt);
        }
    }
};

TARVIK_TEST_MAIN_CORE(TestLanguage)

#include "TestLanguage.moc"
