// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultFsMount.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "support/FakeMessageBox.h"
#include "support/OperationFakes.h"
#include "support/OutcomeNames.h"
#include "transfer/PasteFile.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <memory>

namespace {

// QFile::write gives -1 on an error and may write less than was asked, so comparing with
// content.size() turns both into false. The file is closed when it goes out of scope on return.
bool WriteHostFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

// A paste from or onto a share whose server goes away in the middle: the person is told what
// failed and why, and neither end is left half made.
class TestShareGone : public QObject {
    Q_OBJECT

private slots:
    void pasteSaysTheShareIsGone_data();
    void pasteSaysTheShareIsGone();
};

void TestShareGone::pasteSaysTheShareIsGone_data()
{
    QTest::addColumn<FaultFsMount::Call>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<ClipKind>("kind");
    QTest::addColumn<QString>("told");
    const QString gone = QStringLiteral(
        "The medium could not be read or written; it may have been removed or disconnected.");
    // The first two rows differ in nothing but the clip kind, which goes with the verb of the
    // first line. ENOTCONN and EIO are both expected to end in the same second line.
    QTest::newRow("copy, the server gone when the source opens")
        << FaultFsMount::Call::Open << ENOTCONN << ClipKind::Copied << "Failed to copy \"photo.jpg\".\n" + gone;
    QTest::newRow("move, the server gone when the source opens")
        << FaultFsMount::Call::Open << ENOTCONN << ClipKind::Cut << "Failed to move \"photo.jpg\".\n" + gone;
    QTest::newRow("copy, the medium fails while written")
        << FaultFsMount::Call::Write << EIO << ClipKind::Copied << "Failed to copy \"photo.jpg\".\n" + gone;
}

void TestShareGone::pasteSaysTheShareIsGone()
{
    QFETCH(FaultFsMount::Call, call);
    QFETCH(int, error);
    QFETCH(ClipKind, kind);
    QFETCH(QString, told);
    FaultFsMount share;
    if (!share.IsMounted())
        QSKIP(qPrintable(share.Problem()));
    const QByteArray content(300000, 'p');
    QVERIFY(QDir().mkpath(share.BackingFolder() + "/Share") && QDir().mkpath(share.BackingFolder() + "/Dst"));
    QVERIFY(WriteHostFile(share.BackingFolder() + "/Share/photo.jpg", content));
    // The files went straight into the backing folder, past the mount. The root is opened after
    // the remount, so that it belongs to the mount that the faults will hit.
    QVERIFY2(share.Remount(), qPrintable(share.Problem()));
    auto root = DeviceRoot::Open(QFile::encodeName(share.MountPoint()));
    QVERIFY(root);
    LinuxFileSystem fileSystem(root.value());
    OperationFakes fakes;
    FakeMessageBox& messageBox = fakes.messageBox;
    // Armed once the root is open; any earlier, and DeviceRoot::Open could meet the failing open
    // in place of the paste.
    QVERIFY2(share.FailNth(call, 1, error), qPrintable(share.Problem()));

    const OperationContext services = fakes.Context(fileSystem);
    QCOMPARE(PasteFile(services, "\\Dst\\", "photo.jpg", "\\Share\\photo.jpg", kind).next, NextStep::Nothing);

    QVERIFY(share.FaultsFired() > 0);
    QCOMPARE(messageBox.shown.size(), 1);
    QCOMPARE(messageBox.shown.at(0).text, told);
    QCOMPARE(messageBox.shown.at(0).icon, MessageIcon::Warning);
    // The checks below read through the mount, so a fault still armed could fail them instead of
    // the paste.
    QVERIFY(share.ClearFaults());
    // Hidden entries count too, so a temporary file with a leading dot would show up as a
    // leftover.
    QCOMPARE(QDir(share.MountPoint() + "/Dst").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{});
    // For the move row this shows that the source is kept when its copy failed.
    QFile source(share.MountPoint() + "/Share/photo.jpg");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(source.readAll(), content);
}

QTEST_GUILESS_MAIN(TestShareGone)
#include "tst_sharegone.moc"
