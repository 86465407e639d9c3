// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeMessageBox.h"
#include "support/FakeWaitCursor.h"
#include "support/PlainViewerText.h"
#include "support/TempDevice.h"
#include "viewer/FileChecks.h"
#include "viewer/QuickView.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <unistd.h>

Q_DECLARE_METATYPE(ViewerText::Kind)

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// The lines a plain text area shows for text: a lone CR, a lone LF and CR LF end a line each.
QStringList PlainLines(const QString& text)
{
    QStringList lines{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            lines.append(QString());
        } else {
            lines.back().append(text[i]);
        }
    }
    return lines;
}

// Random bytes of one of three flavours: text with many line ends of every kind, valid and
// broken UTF-8, or anything at all.
QByteArray RandomContent(QRandomGenerator& random, qsizetype length)
{
    static const QByteArray pieces[] = {"\r", "\n", "\r\n", "ab", "\xC3\xA9", "\xE2\x82",
                                        "\xF0\x9F\x98\x80", "\x80", "\xFF", " ", "x"};
    QByteArray bytes;
    const int flavour = random.bounded(3);
    while (bytes.size() < length) {
        if (flavour == 2)
            bytes.append(static_cast<char>(random.bounded(256)));
        else if (flavour == 1)
            bytes.append(pieces[random.bounded(int(std::size(pieces)))]);
        else
            bytes.append(random.bounded(8) == 0 ? pieces[random.bounded(3)] : QByteArray("text"));
    }
    bytes.truncate(length);
    return bytes;
}

}  // namespace

class TestViewerText : public QObject {
    Q_OBJECT

private slots:
    void init();
    void hexDumpLayout_data();
    void hexDumpLayout();
    void chosenView_data();
    void chosenView();
    void closesAtOnce_data();
    void closesAtOnce();
    void lineEndsEachBreakOnce();
    void viewsMatchThePlainTextOverRandomFiles();
    void windowsMatchThePlainLines();
    void utf16LineEndsMatchThePlainLines();
    void shrunkOrRemovedFileIsStillSafeToShow();
    void cutLineKeepsAStartAndKnowsItsLength_data();
    void cutLineKeepsAStartAndKnowsItsLength();

private:
    std::optional<ViewerText> Open(const QString& name);

    std::unique_ptr<TempDevice> m_device;
    FakeMessageBox m_messageBox;
    FakeWaitCursor m_waitCursor;
};

void TestViewerText::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    m_messageBox = FakeMessageBox();
}

std::optional<ViewerText> TestViewerText::Open(const QString& name)
{
    return LoadQuickView(m_device->Fs(), m_messageBox, m_waitCursor, QStringLiteral("\\") + name);
}

void TestViewerText::hexDumpLayout_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::newRow("10 bytes -> a full line and a short one")
        << Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        << QStringLiteral("0x00000000 00 01 02 03 04 05 06 07 \r\n0x00000008 08 09 ");
    QTest::newRow("8 bytes -> one line ending with CR LF")
        << Bytes({0x4D, 0x5A, 0x90, 0, 3, 0, 0, 0}) << QStringLiteral("0x00000000 4D 5A 90 00 03 00 00 00 \r\n");
    QTest::newRow("bytes 80 to 87 keep their own values")
        << Bytes({0x80, 0x81, 0xA0, 0xC3, 0xE2, 0xF0, 0xFE, 0xFF, 0})
        << QStringLiteral("0x00000000 80 81 A0 C3 E2 F0 FE FF \r\n0x00000008 00 ");
    QByteArray long16(17, 'a');
    long16[16] = 0;
    QTest::newRow("offsets 0, 8, 16") << long16
        << QStringLiteral("0x00000000 61 61 61 61 61 61 61 61 \r\n0x00000008 61 61 61 61 61 61 61 61 \r\n"
                          "0x00000010 00 ");
}

void TestViewerText::hexDumpLayout()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QVERIFY(m_device->MakeFile("dump.bin", content));
    const std::optional<ViewerText> view = Open("dump.bin");
    QVERIFY(view);
    QCOMPARE(view->GetKind(), ViewerText::Kind::HexDump);
    QCOMPARE(JoinedText(*view), text);
    QCOMPARE(PlainHexDump(content), text);
}

void TestViewerText::chosenView_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ViewerText::Kind>("kind");
    QTest::addColumn<QString>("text");
    const QString latin = QStringLiteral("Hello\r\nWorld");
    QTest::newRow("UTF-16 with its mark -> text without the mark")
        << QByteArray("\xFF\xFE") + Utf16Le(latin) << ViewerText::Kind::Utf16 << latin;
    QTest::newRow("UTF-16 ends at its first zero unit")
        << QByteArray("\xFF\xFE") + Utf16Le(QStringLiteral("ab")) + QByteArray(2, '\0') + Utf16Le(QStringLiteral("cd"))
        << ViewerText::Kind::Utf16 << QStringLiteral("ab");
    QTest::newRow("UTF-16 odd last byte is a unit of its own")
        << QByteArray("\xFF\xFE") + Utf16Le(QStringLiteral("ab")) + QByteArray("c")
        << ViewerText::Kind::Utf16 << QStringLiteral("abc");
    QTest::newRow("UTF-16 without its mark -> hex dump")
        << Utf16Le(QStringLiteral("Hi")) << ViewerText::Kind::HexDump
        << QStringLiteral("0x00000000 48 00 69 00 ");
    QTest::newRow("big-endian UTF-16 with zero bytes -> hex dump")
        << QByteArray("\xFE\xFF\x00\x41", 4) << ViewerText::Kind::HexDump << QStringLiteral("0x00000000 FE FF 00 41 ");
    QTest::newRow("big-endian mark without zero bytes -> UTF-8")
        << QByteArray("\xFE\xFF\x4E\x2D") << ViewerText::Kind::Utf8 << QStringLiteral("\uFFFD\uFFFDN-");
    QTest::newRow("UTF-8 keeps its mark as the first character")
        << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9") << ViewerText::Kind::Utf8 << QStringLiteral("\uFEFFcaf\u00E9");
    QTest::newRow("malformed UTF-8 shows without a message")
        << QByteArray("a\x80\xC3(b\xE2\x82") << ViewerText::Kind::Utf8 << QStringLiteral("a\uFFFD\uFFFD(b\uFFFD\uFFFD");
}

void TestViewerText::chosenView()
{
    QFETCH(QByteArray, content);
    QFETCH(ViewerText::Kind, kind);
    QFETCH(QString, text);
    QVERIFY(m_device->MakeFile("file.txt", content));
    const std::optional<ViewerText> view = Open("FILE.TXT");
    QVERIFY(view);
    QCOMPARE(view->GetKind(), kind);
    QCOMPARE(JoinedText(*view), text);
    QCOMPARE(PlainViewerText(m_device->Fs(), QStringLiteral("\\file.txt")), text);
    QVERIFY(m_messageBox.shown.isEmpty());
    QCOMPARE(m_waitCursor.Depth(), 0);
}

void TestViewerText::closesAtOnce_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("failureShown");
    QTest::newRow("empty file, silently") << "" << "empty.txt" << QByteArray() << false;
    QTest::newRow("only FF FE, silently") << "" << "mark.txt" << QByteArray("\xFF\xFE") << false;
    QTest::newRow("UTF-16 whose first unit is zero, silently")
        << "" << "zero.txt" << QByteArray("\xFF\xFE\x00\x00x", 5) << false;
    QTest::newRow(".vol extension") << "" << "system.vol" << QByteArray("data") << true;
    QTest::newRow(".VOL inside a name") << "" << "a.VOLume.txt" << QByteArray("data") << true;
    QTest::newRow(".VOL in a folder name") << "Backup.VOL" << "notes.txt" << QByteArray("data") << true;
}

void TestViewerText::closesAtOnce()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, failureShown);
    const QString relative = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    QVERIFY(folder.isEmpty() || m_device->MakeFolder(folder));
    QVERIFY(m_device->MakeFile(relative, content));
    QVERIFY(!Open(QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'))));
    QCOMPARE(m_messageBox.shown.size(), failureShown ? 1 : 0);
    if (failureShown) {
        QCOMPARE(m_messageBox.shown[0].text, QStringLiteral("Failed to load file"));
        QCOMPARE(m_messageBox.shown[0].caption, QStringLiteral("Korvel"));
        QCOMPARE(m_messageBox.shown[0].buttons, MessageButtons::Ok);
    }
}

void TestViewerText::lineEndsEachBreakOnce()
{
    QVERIFY(m_device->MakeFile("ends.txt", "one\rtwo\nthree\r\nfour\n\rfive\r\n"));
    const std::optional<ViewerText> view = Open("ends.txt");
    QVERIFY(view);
    const QList<ShownLine> lines = view->Lines(0, 100);
    QStringList texts;
    QList<LineEnd> ends;
    for (const ShownLine& line : lines) {
        texts.append(line.text);
        ends.append(line.end);
    }
    QCOMPARE(texts, QStringList({"one", "two", "three", "four", "", "five", ""}));
    QCOMPARE(ends, QList<LineEnd>({LineEnd::Cr, LineEnd::Lf, LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr,
                                   LineEnd::CrLf, LineEnd::None}));
    // A file that is missing by the time the view opens closes it without a word.
    QVERIFY(!Open("gone.txt"));
    QVERIFY(m_messageBox.shown.isEmpty());
}

// Lengths around the index's 64 KiB blocks, so line ends, CR LF pairs and UTF-8 sequences
// fall on block boundaries too.
void TestViewerText::viewsMatchThePlainTextOverRandomFiles()
{
    QRandomGenerator random(20240611);
    for (int round = 0; round < 60; ++round) {
        const qsizetype length = random.bounded(4) == 0 ? random.bounded(40)
                                                        : 65536 * random.bounded(1, 4) + random.bounded(-3, 4);
        QByteArray content = RandomContent(random, length);
        if (round % 3 == 0)
            content = QByteArray("\xFF\xFE") + content;
        QVERIFY(m_device->MakeFile("random.bin", content));
        const QString path = QStringLiteral("\\random.bin");
        const QString plain = PlainViewerText(m_device->Fs(), path);
        const std::optional<ViewerText> view = Open("random.bin");
        QCOMPARE(bool(view), !plain.isEmpty());
        if (view) {
            const QString joined = JoinedText(*view);
            qsizetype at = 0;
            while (at < joined.size() && at < plain.size() && joined[at] == plain[at])
                ++at;
            QVERIFY2(joined == plain, qPrintable(QStringLiteral("differs at %1 of %2: %3 / %4")
                                                    .arg(at).arg(plain.size()).arg(joined.mid(at - 20, 60), plain.mid(at - 20, 60))));
        }
    }
}

void TestViewerText::windowsMatchThePlainLines()
{
    QRandomGenerator random(77);
    for (int round = 0; round < 12; ++round) {
        QByteArray content = RandomContent(random, 200000 + random.bounded(1000));
        content.replace('\0', 'z');
        if (round % 2)
            content = QByteArray("\xFF\xFE") + content;
        QVERIFY(m_device->MakeFile("lines.txt", content));
        const QStringList plain = PlainLines(PlainViewerText(m_device->Fs(), QStringLiteral("\\lines.txt")));
        const std::optional<ViewerText> view = Open("lines.txt");
        QVERIFY(view);
        QCOMPARE(view->LineCount(), plain.size());
        for (int window = 0; window < 20; ++window) {
            const qint64 first = random.bounded(int(plain.size()));
            const qint64 count = random.bounded(1, 40);
            const QList<ShownLine> lines = view->Lines(first, count);
            QCOMPARE(lines.size(), std::min<qint64>(count, plain.size() - first));
            for (qsizetype i = 0; i < lines.size(); ++i)
                QCOMPARE(lines[i].text, plain[first + i]);
            QVERIFY(view->SizeBound(first, first + count - 1) >= 0);
        }
    }
}

// UTF-16 texts made of line ends of every kind, so that CR, LF and CR LF fall on every place
// of the index's steps and blocks (32,768 units), its end with an odd byte or a zero unit too.
void TestViewerText::utf16LineEndsMatchThePlainLines()
{
    static const QString pieces[] = {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"),
                                     QStringLiteral("ab"), QStringLiteral("\u00e9\u0d0a"), QStringLiteral("\U0001F600")};
    QRandomGenerator random(19);
    for (int round = 0; round < 24; ++round) {
        const qsizetype length = random.bounded(3) == 0 ? random.bounded(40)
                                                        : 32768 * random.bounded(1, 5) + random.bounded(-9, 10);
        QString text;
        const bool dense = round % 2 == 0;
        while (text.size() < length)
            text += dense || random.bounded(16) == 0 ? pieces[random.bounded(int(std::size(pieces)))] : QStringLiteral("text");
        text.truncate(length);
        QByteArray content = QByteArray("\xFF\xFE") + Utf16Le(text);
        if (round % 5 == 1)
            content += 'z';
        if (round % 7 == 3)
            content += QByteArray(2, '\0') + Utf16Le(QStringLiteral("\nhidden\r"));
        QVERIFY(m_device->MakeFile("wide.txt", content));
        const QString plain = PlainViewerText(m_device->Fs(), QStringLiteral("\\wide.txt"));
        const std::optional<ViewerText> view = Open("wide.txt");
        QVERIFY(view);
        QCOMPARE(view->LineCount(), PlainLines(plain).size());
        QCOMPARE(JoinedText(*view), plain);
    }
}

void TestViewerText::shrunkOrRemovedFileIsStillSafeToShow()
{
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    QByteArray binary = text;
    binary[10] = '\0';
    QVERIFY(m_device->MakeFile("text.txt", text));
    QVERIFY(m_device->MakeFile("binary.bin", binary));
    std::optional<ViewerText> textView = Open("text.txt");
    std::optional<ViewerText> dumpView = Open("binary.bin");
    QVERIFY(textView && dumpView);
    const qint64 textLines = textView->LineCount();
    const qint64 dumpLines = dumpView->LineCount();

    QVERIFY(::truncate(QFile::encodeName(m_device->HostPath("text.txt")).constData(), 100) == 0);
    QVERIFY(QFile::remove(m_device->HostPath("binary.bin")));
    QVERIFY(::truncate(QFile::encodeName(m_device->HostPath("binary.bin")).constData(), 0) != 0);

    // The lines past the new end are simply not there any more; nothing faults.
    QVERIFY(textView->Lines(textLines - 10, 10).isEmpty());
    QCOMPARE(textView->Lines(0, 3)[2].text, QStringLiteral("line 2"));
    // The removed file stays readable through the open view.
    QCOMPARE(dumpView->Lines(dumpLines - 1, 1).size(), 1);
    QCOMPARE(dumpView->Lines(0, 1)[0].text, QStringLiteral("0x00000000 6C 69 6E 65 20 30 0A 6C "));
}

void TestViewerText::cutLineKeepsAStartAndKnowsItsLength_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("utf16");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("shownLength");
    QTest::addColumn<qint64>("wholeLength");
    QTest::newRow("300,000 ASCII characters -> their first 1,000")
        << QByteArray(300000, 'x') << false << qint64(1000) << qint64(1000) << qint64(300000);
    QTest::newRow("exactly the limit -> whole, not cut") << QByteArray(1000, 'x') << false << qint64(1000)
                                                         << qint64(1000) << qint64(1000);
    QTest::newRow("two-byte characters split by the limit -> whole characters only")
        << QString(1000, u'\u00E9').toUtf8() << false << qint64(999) << qint64(499) << qint64(1000);
    QTest::newRow("four-byte characters split by the limit -> whole pairs only")
        << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(300).toUtf8() << false << qint64(1001) << qint64(500)
        << qint64(600);
    // Three bytes a character never line up with the 64 KiB pieces a long line is read in.
    QTest::newRow("200,000 three-byte characters") << QString(200000, u'\u20AC').toUtf8() << false
                                                   << qint64(65536) << qint64(21845) << qint64(200000);
    QTest::newRow("broken sequences across the pieces") << QByteArray("\xE2\x82").repeated(100000) + "\xF0\x9F"
                                                        << false << qint64(65536) << qint64(65536) << qint64(200002);
    QTest::newRow("UTF-16, 100,000 units") << Utf16Le(QString(100000, u'\u00E9')) << true << qint64(1000)
                                          << qint64(1000) << qint64(100000);
}

// The line between two short ones is read whole, and within a limit: the limited text is a
// start of the whole one, marked cut when it is shorter, and the length counted is the whole one's.
void TestViewerText::cutLineKeepsAStartAndKnowsItsLength()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, utf16);
    QFETCH(qint64, limit);
    QFETCH(qint64, shownLength);
    QFETCH(qint64, wholeLength);
    const QByteArray content = utf16 ? QByteArray("\xFF\xFE") + Utf16Le(QStringLiteral("first\n")) + line +
                                           Utf16Le(QStringLiteral("\r\nlast"))
                                     : "first\n" + line + "\r\nlast";
    QVERIFY(m_device->MakeFile("wide.txt", content));
    const std::optional<ViewerText> view = Open("wide.txt");
    QVERIFY(view);
    const QList<ShownLine> limited = view->Lines(0, 3, limit);
    QCOMPARE(limited.size(), 3);
    QCOMPARE(limited[0].text, QStringLiteral("first"));
    QCOMPARE(limited[2].text, QStringLiteral("last"));
    QVERIFY(!limited[0].cut && !limited[2].cut);
    QCOMPARE(limited[1].end, LineEnd::CrLf);
    const ShownLine whole = view->Lines(1, 1)[0];
    QVERIFY(!whole.cut);
    QCOMPARE(whole.text.size(), wholeLength);
    QCOMPARE(limited[1].text.size(), shownLength);
    QVERIFY(whole.text.startsWith(limited[1].text));
    QCOMPARE(limited[1].cut, shownLength < wholeLength);
    QCOMPARE(view->LineLength(1), wholeLength);
    QCOMPARE(view->LineLength(0), 5);
    QCOMPARE(view->LineLength(2), 4);
}

QTEST_GUILESS_MAIN(TestViewerText)
#include "tst_viewertext.moc"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
