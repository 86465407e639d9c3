// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/DevicePath.h"
#include "platform/devicefs/NamePattern.h"

#include <QTest>

namespace {

// A name written in UTF-16 code units, copied as they are: no decoder has a say in it (even
// QString::fromUtf16 takes a leading U+FEFF or U+FFFE for a byte order mark).
QString Units(const char16_t* units)
{
    return QStringView(units).toString();
}

}  // namespace

class TestDeviceNames : public QObject {
    Q_OBJECT

private slots:
    void parsesDevicePaths_data();
    void parsesDevicePaths();
    void spellsHostNames_data();
    void spellsHostNames();
    void matchesNamePatterns_data();
    void matchesNamePatterns();
};

void TestDeviceNames::parsesDevicePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("pattern");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("root") << "\\" << false << true << QStringList{};
    QTest::newRow("file in a folder") << "\\Windows\\a.txt" << false << true << QStringList{"Windows", "a.txt"};
    QTest::newRow("trailing backslash allowed") << "\\My Documents\\" << false << true
                                                << QStringList{"My Documents"};
    QTest::newRow("relative path refused") << "Windows\\a.txt" << false << false << QStringList{};
    QTest::newRow("empty path refused") << "" << false << false << QStringList{};
    QTest::newRow("empty name inside refused") << "\\Windows\\\\a.txt" << false << false << QStringList{};
    QTest::newRow("double root refused") << "\\\\" << false << false << QStringList{};
    QTest::newRow("dot refused") << "\\Windows\\.\\a.txt" << false << false << QStringList{};
    QTest::newRow("dot-dot refused") << "\\Windows\\..\\..\\etc" << false << false << QStringList{};
    QTest::newRow("slash in a name refused") << "\\Windows\\..\\/etc" << false << false << QStringList{};
    QTest::newRow("slash alone refused") << "\\a/b" << false << false << QStringList{};
    QTest::newRow("colon refused") << "\\a:b" << false << false << QStringList{};
    QTest::newRow("control character refused") << QString("\\a\nb") << false << false << QStringList{};
    QTest::newRow("star refused in a name") << "\\Windows\\*.txt" << false << false << QStringList{};
    QTest::newRow("star allowed in a pattern") << "\\Windows\\*.txt" << true << true
                                               << QStringList{"Windows", "*.txt"};
    QTest::newRow("star refused in a pattern's folder") << "\\Win*\\a.txt" << true << false << QStringList{};
    QTest::newRow("pipe refused in a pattern") << "\\Windows\\a|b" << true << false << QStringList{};
    QTest::newRow("dot-dot refused as a pattern") << "\\Windows\\.." << true << false << QStringList{};
    QTest::newRow("lone surrogate refused") << QString("\\a") + QChar(0xD800) << false << false << QStringList{};
    QTest::newRow("non-ASCII kept") << QString::fromUtf8("\\Müsik\\日本.txt") << false << true
                                    << QStringList{QString::fromUtf8("Müsik"), QString::fromUtf8("日本.txt")};
}

void TestDeviceNames::parsesDevicePaths()
{
    QFETCH(QString, path);
    QFETCH(bool, pattern);
    QFETCH(bool, valid);
    const auto parsed = ParseDevicePath(path, pattern ? LastName::Pattern : LastName::Name);
    QCOMPARE(parsed.ok(), valid);
    if (valid)
        QTEST(parsed.value().names, "names");
    else
        QCOMPARE(parsed.error().kind, ErrorKind::BadName);
}

void TestDeviceNames::spellsHostNames_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("spellable");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << QByteArray("a.txt") << true << "a.txt";
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << true << QString::fromUtf8("café");
    QTest::newRow("hidden name") << QByteArray(".profile") << true << ".profile";
    QTest::newRow("backslash") << QByteArray("a\\b") << false << "";
    QTest::newRow("question mark") << QByteArray("why?") << false << "";
    QTest::newRow("star") << QByteArray("a*") << false << "";
    QTest::newRow("colon") << QByteArray("c:d") << false << "";
    QTest::newRow("double quote") << QByteArray("\"q\"") << false << "";
    QTest::newRow("less-than") << QByteArray("<x") << false << "";
    QTest::newRow("tab") << QByteArray("a\tb") << false << "";
    QTest::newRow("Latin-1 byte, not UTF-8") << QByteArray("caf\xe9") << false << "";
    QTest::newRow("truncated UTF-8") << QByteArray("ab\xe6\x97") << false << "";
    QTest::newRow("encoded surrogate") << QByteArray("a\xed\xa0\x80") << false << "";
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << false << "";
    QTest::newRow("dot") << QByteArray(".") << false << "";
    QTest::newRow("dot-dot") << QByteArray("..") << false << "";
    // Names that only invisible or combining characters tell from another: every character
    // is kept, the first one too, and nothing is composed or decomposed.
    QTest::newRow("U+FEFF first") << QByteArray("\xef\xbb\xbfnotes.txt") << true << Units(u"\uFEFFnotes.txt");
    QTest::newRow("U+FEFF twice first") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "a") << true
                                        << Units(u"\uFEFF\uFEFFa");
    QTest::newRow("U+FEFF alone") << QByteArray("\xef\xbb\xbf") << true << Units(u"\uFEFF");
    QTest::newRow("U+FEFF last") << QByteArray("a\xef\xbb\xbf") << true << Units(u"a\uFEFF");
    QTest::newRow("zero-width space first") << QByteArray("\xe2\x80\x8b" "a") << true << Units(u"\u200Ba");
    QTest::newRow("zero-width joiner inside") << QByteArray("a\xe2\x80\x8d" "b") << true
                                              << Units(u"a\u200Db");
    QTest::newRow("combining mark first") << QByteArray("\xcc\x81" "a") << true << Units(u"\u0301a");
    QTest::newRow("composed e-acute") << QByteArray("caf\xc3\xa9") << true << Units(u"caf\u00E9");
    QTest::newRow("decomposed e-acute") << QByteArray("cafe\xcc\x81") << true << Units(u"cafe\u0301");
    QTest::newRow("noncharacter U+FFFE") << QByteArray("\xef\xbf\xbe") << true << Units(u"\uFFFE");
    QTest::newRow("outside the BMP") << QByteArray("\xf0\x9f\x98\x80.txt") << true << Units(u"\U0001F600.txt");
    QTest::newRow("blanks at either end") << QByteArray(" a.txt ") << true << " a.txt ";
    QTest::newRow("255 bytes, U+FEFF first") << QByteArray("\xef\xbb\xbf") + QByteArray(252, 'x') << true
                                            << Units(u"\uFEFF") + QString(252, u'x');
    QTest::newRow("U+FEFF, then not UTF-8") << QByteArray("\xef\xbb\xbf\xe9") << false << "";
    QTest::newRow("UTF-16 byte order mark") << QByteArray("\xff\xfe" "a") << false << "";
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false << "";
}

void TestDeviceNames::spellsHostNames()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, spellable);
    QString name;
    QCOMPARE(DeviceNames::FromHost(host.constData(), host.size(), name), spellable);
    if (spellable) {
        QTEST(name, "name");
        QCOMPARE(DeviceNames::ToHost(name), host);
    }
}

void TestDeviceNames::matchesNamePatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");

    QTest::newRow("*.* matches a name without a dot") << "*.*" << "README" << true;
    QTest::newRow("*.* matches a hidden name") << "*.*" << ".profile" << true;
    QTest::newRow("* matches everything") << "*" << "a.b.c" << true;
    QTest::newRow("extension, other case") << "*.jpg" << "Photo.JPG" << true;
    QTest::newRow("extension must end the name") << "*.jpg" << "a.jpg.bak" << false;
    QTest::newRow("no partial extension") << "*.jpe" << "a.jpeg" << false;
    QTest::newRow("star matches nothing too") << "*.jpg" << ".jpg" << true;
    QTest::newRow("suffix longer than the name") << "*.jpeg" << "peg" << false;
    QTest::newRow("suffix pattern") << "*_manila" << "home_MANILA" << true;
    QTest::newRow("suffix pattern, more after it") << "*_manila" << "home_manila.bak" << false;
    QTest::newRow("literal, other case") << "ReadMe.TXT" << "readme.txt" << true;
    QTest::newRow("literal, longer name") << "readme.txt" << "readme.txt2" << false;
    QTest::newRow("backtracking star") << "a*b*c" << "aXbYbZc" << true;
    QTest::newRow("backtracking star fails") << "a*b*c" << "aXbYbZ" << false;
    QTest::newRow("question mark is one character") << "a?c" << "abc" << true;
    QTest::newRow("question mark is not none") << "a?c" << "ac" << false;
    QTest::newRow("non-ASCII case fold") << QString::fromUtf8("*.ÄÖ") << QString::fromUtf8("x.äö") << true;
}

void TestDeviceNames::matchesNamePatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QTEST(NamePattern(pattern).Matches(name), "matches");
}

QTEST_APPLESS_MAIN(TestDeviceNames)
#include "tst_devicenames.moc"
