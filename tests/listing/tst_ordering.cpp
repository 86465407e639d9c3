// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NoCase.h"
#include "support/OrderedRows.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The rows placed one at a time in front of the first row of their kind whose name is not
// less than theirs: the slow reference the sort must agree with.
OrderedRows InsertOneByOne(const QStringList& names, const QStringList& sizes, FolderRows folderRows)
{
    OrderedRows ordered;
    QList<bool> orderedIsFolder;
    for (const bool folderPass : {true, false}) {
        if (folderPass && folderRows == FolderRows::Hide)
            continue;
        for (qsizetype row = 0; row < names.size(); ++row) {
            if (IsFolderRow(sizes[row]) != folderPass)
                continue;
            qsizetype at = ordered.names.size();
            for (qsizetype i = 0; i < ordered.names.size(); ++i) {
                if (orderedIsFolder[i] == folderPass && NoCase::Compare(ordered.names[i], names[row]) >= 0) {
                    at = i;
                    break;
                }
            }
            ordered.names.insert(at, names[row]);
            ordered.sizes.insert(at, sizes[row]);
            orderedIsFolder.insert(at, folderPass);
        }
    }
    return ordered;
}

}  // namespace

class TestOrdering : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void agreesWithInsertionOrder_data();
    void agreesWithInsertionOrder();
    void agreesOverHardNames_data();
    void agreesOverHardNames();
    void unequalBuffersGiveNoRows();
};

void TestOrdering::order_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<bool>("hideFolders");
    QTest::addColumn<QStringList>("expectedNames");
    QTest::addColumn<QStringList>("expectedSizes");

    const QStringList names = {QStringLiteral("b.txt"), QStringLiteral("A.txt"), QStringLiteral("Sub"),
                               QStringLiteral("_x.txt")};
    const QStringList sizes = {QStringLiteral("1 Bytes"), QStringLiteral("2 Bytes"), QStringLiteral("Folder"),
                               QStringLiteral("3 Bytes")};
    QTest::newRow("folders first, underscore before letters")
        << names << sizes << false
        << QStringList{QStringLiteral("Sub"), QStringLiteral("_x.txt"), QStringLiteral("A.txt"), QStringLiteral("b.txt")}
        << QStringList{QStringLiteral("Folder"), QStringLiteral("3 Bytes"), QStringLiteral("2 Bytes"),
                       QStringLiteral("1 Bytes")};
    QTest::newRow("hidden folders leave the list")
        << names << sizes << true
        << QStringList{QStringLiteral("_x.txt"), QStringLiteral("A.txt"), QStringLiteral("b.txt")}
        << QStringList{QStringLiteral("3 Bytes"), QStringLiteral("2 Bytes"), QStringLiteral("1 Bytes")};
    QTest::newRow("equal names: the later found first")
        << QStringList{QStringLiteral("a.TXT"), QStringLiteral("z"), QStringLiteral("A.txt")}
        << QStringList{QStringLiteral("1 Bytes"), QStringLiteral("2 Bytes"), QStringLiteral("3 Bytes")} << false
        << QStringList{QStringLiteral("A.txt"), QStringLiteral("a.TXT"), QStringLiteral("z")}
        << QStringList{QStringLiteral("3 Bytes"), QStringLiteral("1 Bytes"), QStringLiteral("2 Bytes")};
    QTest::newRow("folder marker in any case, prefix first")
        << QStringList{QStringLiteral("ab"), QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("9")}
        << QStringList{QStringLiteral("FOLDER"), QStringLiteral("Read-Only"), QStringLiteral("folder"),
                       QStringLiteral("0 Bytes")}
        << false
        << QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("9"), QStringLiteral("x")}
        << QStringList{QStringLiteral("folder"), QStringLiteral("FOLDER"), QStringLiteral("0 Bytes"),
                       QStringLiteral("Read-Only")};
}

void TestOrdering::order()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sizes);
    QFETCH(bool, hideFolders);
    QFETCH(QStringList, expectedNames);
    QFETCH(QStringList, expectedSizes);
    const OrderedRows ordered = OrderRows(names, sizes, hideFolders ? FolderRows::Hide : FolderRows::Show);
    QCOMPARE(ordered.names, expectedNames);
    QCOMPARE(ordered.sizes, expectedSizes);
}

void TestOrdering::agreesWithInsertionOrder_data()
{
    QTest::addColumn<bool>("hideFolders");
    QTest::newRow("folders shown") << false;
    QTest::newRow("folders hidden") << true;
}

void TestOrdering::agreesWithInsertionOrder()
{
    QFETCH(bool, hideFolders);
    // Few letters in mixed case, so many names are equal without regard to case.
    const QString letters = QStringLiteral("aAbB_1\u00e9\u00c9");
    QRandomGenerator random(7);
    QStringList names;
    QStringList sizes;
    for (int row = 0; row < 1500; ++row) {
        QString name;
        for (int i = random.bounded(1, 4); i > 0; --i)
            name += letters[random.bounded(static_cast<int>(letters.size()))];
        names.append(name);
        sizes.append(random.bounded(4) == 0 ? QStringLiteral("Folder") : QString::number(row) + QStringLiteral(" Bytes"));
    }
    const FolderRows folderRows = hideFolders ? FolderRows::Hide : FolderRows::Show;
    const OrderedRows expected = InsertOneByOne(names, sizes, folderRows);
    const OrderedRows ordered = OrderRows(names, sizes, folderRows);
    QCOMPARE(ordered.names, expected.names);
    QCOMPARE(ordered.sizes, expected.sizes);
}

void TestOrdering::agreesOverHardNames_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("beginning");
    const QString foldingHard =
        QStringLiteral("kK\u212aiI\u0130\u0131\u03a3\u03c3\u03c2\u00df\u1e9e\u017f\u00ff\u0178\uff21\uff41");
    QTest::newRow("letters whose lower case is no plain shift") << foldingHard << QString();
    QTest::newRow("units around and between the ASCII letters") << QStringLiteral("[]^_`@{~aZ\u007f\u0080") << QString();
    // Drawn a unit at a time, so that pairs are split as well as whole.
    QTest::newRow("surrogate pairs and the last unit")
        << QStringLiteral("a\U0001F600\U00010400\U00010428\uffff\ufb01") << QString();
    // Names alike in their first units and told apart only farther on, or by their length.
    QTest::newRow("one beginning in mixed case") << foldingHard << QStringLiteral("Img_");
    QTest::newRow("a beginning of one letter") << QStringLiteral("aA") << QStringLiteral("\u212a");
    // Many names alike in the units after the shared beginning too, told apart farther on.
    QTest::newRow("two letters after a beginning") << QStringLiteral("aAbB") << QStringLiteral("x");
}

// Names of the units that fold in the hardest ways, in the order the one comparison gives.
void TestOrdering::agreesOverHardNames()
{
    QFETCH(QString, letters);
    QFETCH(QString, beginning);
    QRandomGenerator random(11);
    QStringList names;
    QStringList sizes;
    for (int row = 0; row < 1500; ++row) {
        // Each beginning in a case of its own.
        QString name = random.bounded(2) ? beginning.toUpper() : beginning.toLower();
        for (int i = random.bounded(beginning.isEmpty() ? 1 : 0, 7); i > 0; --i)
            name += letters[random.bounded(static_cast<int>(letters.size()))];
        names.append(name);
        sizes.append(random.bounded(5) == 0 ? QStringLiteral("Folder") : QString::number(row) + QStringLiteral(" Bytes"));
    }
    const OrderedRows expected = InsertOneByOne(names, sizes, FolderRows::Show);
    const OrderedRows ordered = OrderRows(names, sizes, FolderRows::Show);
    QCOMPARE(ordered.names, expected.names);
    QCOMPARE(ordered.sizes, expected.sizes);
}

void TestOrdering::unequalBuffersGiveNoRows()
{
    const OrderedRows ordered = OrderRows({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("1 Bytes")},
                                          FolderRows::Show);
    QVERIFY(ordered.names.isEmpty());
    QVERIFY(ordered.sizes.isEmpty());
}

QTEST_GUILESS_MAIN(TestOrdering)
#include "tst_ordering.moc"

#include <initializer_list>
