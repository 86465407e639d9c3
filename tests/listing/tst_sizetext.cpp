// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/SizeText.h"
#include "support/SizeByOpening.h"
#include "support/TempDevice.h"

#include <QFile>
#include <QLocale>
#include <QtTest>

#include <memory>

class TestSizeText : public QObject {
    Q_OBJECT

private slots:
    void init();
    void lengthText_data();
    void lengthText();
    void cachedTextSpellsTheSame_data();
    void cachedTextSpellsTheSame();
    void cachedTextsOfEqualSpellingShareOneString();
    void decimalPointOfTheLocale_data();
    void decimalPointOfTheLocale();
    void fileSizes_data();
    void fileSizes();
    void sparseFileOfThreeGibibytes();
    void unreadableEntries_data();
    void unreadableEntries();
    void readOnlyAttributeStillShowsSize();

private:
    std::unique_ptr<TempDevice> m_device;
};

void TestSizeText::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
}

void TestSizeText::lengthText_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 bytes") << qint64(0) << QStringLiteral("0 Bytes");
    QTest::newRow("1024 bytes stay bytes") << qint64(1024) << QStringLiteral("1024 Bytes");
    QTest::newRow("1025 bytes -> 1.0 KB") << qint64(1025) << QStringLiteral("1.0 KB");
    QTest::newRow("1536 bytes -> 1.5 KB") << qint64(1536) << QStringLiteral("1.5 KB");
    QTest::newRow("1048576 bytes stay KB") << qint64(1048576) << QStringLiteral("1024.0 KB");
    QTest::newRow("1048577 bytes -> 1.0 MB") << qint64(1048577) << QStringLiteral("1.0 MB");
    QTest::newRow("5242880 bytes -> 5.0 MB") << qint64(5242880) << QStringLiteral("5.0 MB");
    // Single precision holds 24 bits: 16777217 rounds to 16777216 before scaling.
    QTest::newRow("16777217 bytes round in single precision") << qint64(16777217) << QStringLiteral("16.0 MB");
    QTest::newRow("2 GiB - 1 -> 2048.0 MB") << qint64(2147483647) << QStringLiteral("2048.0 MB");
    QTest::newRow("2 GiB -> 2048.0 MB") << qint64(2147483648LL) << QStringLiteral("2048.0 MB");
    QTest::newRow("3 GiB -> 3072.0 MB") << qint64(3221225472LL) << QStringLiteral("3072.0 MB");
    QTest::newRow("5 GiB -> 5120.0 MB") << qint64(5368709120LL) << QStringLiteral("5120.0 MB");
    QTest::newRow("not obtained -> Read-Only") << qint64(-1) << QStringLiteral("Read-Only");
}

void TestSizeText::lengthText()
{
    QFETCH(qint64, length);
    QFETCH(QString, text);
    QCOMPARE(SizeTextCache().Text(length), text);
}

void TestSizeText::cachedTextSpellsTheSame_data()
{
    lengthText_data();
}

void TestSizeText::cachedTextSpellsTheSame()
{
    QFETCH(qint64, length);
    QFETCH(QString, text);
    SizeTextCache cache;
    QCOMPARE(cache.Text(length), text);
    QCOMPARE(cache.Text(length), text);
}

void TestSizeText::cachedTextsOfEqualSpellingShareOneString()
{
    SizeTextCache cache;
    const QString first = cache.Text(1536);
    const QString second = cache.Text(1537);
    QCOMPARE(second, QStringLiteral("1.5 KB"));
    QVERIFY(first.isSharedWith(second));
    // Lengths whose value is alike but whose unit differs never share.
    QCOMPARE(cache.Text(1048577 + 1024 * 1024 / 2), QStringLiteral("1.5 MB"));
    QCOMPARE(cache.Text(15), QStringLiteral("15 Bytes"));
    QCOMPARE(cache.Text(1126), QStringLiteral("1.1 KB"));
    QCOMPARE(cache.Text(1153434), QStringLiteral("1.1 MB"));
}

void TestSizeText::fileSizes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty file") << 0 << QStringLiteral("0 Bytes");
    QTest::newRow("1025-byte file") << 1025 << QStringLiteral("1.0 KB");
    QTest::newRow("1048577-byte file") << 1048577 << QStringLiteral("1.0 MB");
}

void TestSizeText::fileSizes()
{
    QFETCH(int, length);
    QFETCH(QString, text);
    QVERIFY(m_device->MakeFile(QStringLiteral("data.bin"), QByteArray(length, 'x')));

    QCOMPARE(GetFileLength(m_device->Fs(), QStringLiteral("\\data.bin")), qint64(length));
    // Names are the device's: any letter case finds the file.
    QCOMPARE(FormatSizeText(m_device->Fs(), QStringLiteral("\\DATA.bin")), text);
}

void TestSizeText::sparseFileOfThreeGibibytes()
{
    QFile file(m_device->HostPath(QStringLiteral("big.img")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (!file.resize(3221225472LL))
        QSKIP("the temporary folder's file system cannot hold a sparse 3 GiB file");
    file.close();
    QCOMPARE(GetFileLength(m_device->Fs(), QStringLiteral("\\big.img")), qint64(3221225472LL));
    QCOMPARE(FormatSizeText(m_device->Fs(), QStringLiteral("\\big.img")), QStringLiteral("3072.0 MB"));
}

void TestSizeText::unreadableEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("dangling link") << QStringLiteral("dangling");
    QTest::newRow("fifo") << QStringLiteral("pipe");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("missing") << QStringLiteral("missing");
}

void TestSizeText::unreadableEntries()
{
    QFETCH(QString, name);
    QVERIFY(m_device->MakeLink(QStringLiteral("dangling"), "nowhere"));
    QVERIFY(m_device->MakeFifo(QStringLiteral("pipe")));
    QVERIFY(m_device->MakeFolder(QStringLiteral("folder")));

    // A FIFO nobody writes to must not block the open.
    QCOMPARE(GetFileLength(m_device->Fs(), QLatin1Char('\\') + name), qint64(-1));
    QCOMPARE(FormatSizeText(m_device->Fs(), QLatin1Char('\\') + name), QStringLiteral("Read-Only"));
}

void TestSizeText::readOnlyAttributeStillShowsSize()
{
    QVERIFY(m_device->MakeFile(QStringLiteral("locked.txt"), QByteArray(1536, 'x')));
    QVERIFY(m_device->SetMode(QStringLiteral("locked.txt"), 0444));
    QCOMPARE(FormatSizeText(m_device->Fs(), QStringLiteral("\\locked.txt")), QStringLiteral("1.5 KB"));
}

void TestSizeText::decimalPointOfTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("text");
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("German 9626 bytes -> 9,4 KB") << german << qint64(9626) << QStringLiteral("9,4 KB");
    // No thousands separator: the form stays the column's own.
    QTest::newRow("German 2 GiB -> 2048,0 MB") << german << qint64(2147483648LL) << QStringLiteral("2048,0 MB");
    QTest::newRow("German 1024 bytes") << german << qint64(1024) << QStringLiteral("1024 Bytes");
    QTest::newRow("German Read-Only") << german << qint64(-1) << QStringLiteral("Read-Only");
    QTest::newRow("US English 9626 bytes -> 9.4 KB") << QLocale(QLocale::English, QLocale::UnitedStates) << qint64(9626)
                                                     << QStringLiteral("9.4 KB");
    QTest::newRow("French 1536 bytes -> 1,5 KB") << QLocale(QLocale::French, QLocale::France) << qint64(1536)
                                                 << QStringLiteral("1,5 KB");
}

// Only the decimal point is the user's; the digits and units stay as the column spells them,
// in a cached text and in the single one alike.
void TestSizeText::decimalPointOfTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, length);
    QFETCH(QString, text);
    const QLocale before;
    QLocale::setDefault(locale);
    const QString cached = SizeTextCache().Text(length);
    const QString single = SizeText(length);
    QLocale::setDefault(before);
    QCOMPARE(cached, text);
    QCOMPARE(single, text);
}

QTEST_GUILESS_MAIN(TestSizeText)
#include "tst_sizetext.moc"
