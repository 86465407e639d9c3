// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/ActivationRequest.h"

#include <QTest>

#include <optional>
#include <type_traits>

Q_DECLARE_METATYPE(std::optional<ShellRequest>)

namespace QTest {
template <>
char* toString(const std::optional<ShellRequest>& request)
{
    if (!request)
        return qstrdup("no request");
    const QString text = QStringLiteral("file=[%1] parameters=[%2] flags=%3 show=%4")
                             .arg(request->file, request->parameters)
                             .arg(static_cast<int>(request->flags))
                             .arg(static_cast<int>(request->show));
    return qstrdup(qPrintable(text));
}
}  // namespace QTest

class TstActivation : public QObject {
    Q_OBJECT

private slots:
    void request_data();
    void request();
};

void TstActivation::request_data()
{
    QTest::addColumn<QString>("pathBox");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<std::optional<ShellRequest>>("expected");

    const auto explorer = [](const QString& path) {
        return std::optional<ShellRequest>(ShellRequest{"\\Windows\\fexplore.exe", path, ShellFlags::None,
                                                        ShowCommand::Normal});
    };
    const auto open = [](const QString& path) {
        return std::optional<ShellRequest>(ShellRequest{path, "", ShellFlags::None, ShowCommand::Normal});
    };

    QTest::newRow("folder row: explorer with the unquoted path")
        << "\\My Documents\\" << "My Pictures" << "Folder" << explorer("\\My Documents\\My Pictures");
    QTest::newRow("folder row in other case") << "\\" << "Windows" << "FOLDER" << explorer("\\Windows");
    QTest::newRow("file row: the item itself") << "\\My Documents\\" << "a b.txt" << "1.5 KB"
                                               << open("\\My Documents\\a b.txt");
    QTest::newRow("file of a view: the view's folder") << "\\Windows\\" << "clock.jpg" << "20 KB"
                                                       << open("\\Windows\\clock.jpg");
    QTest::newRow("Read-Only row is a file") << "\\Windows\\" << "locked.dat" << "Read-Only"
                                             << open("\\Windows\\locked.dat");
    QTest::newRow("empty path box: nothing") << "" << "a.txt" << "1 B" << std::optional<ShellRequest>();
    QTest::newRow("empty name: nothing") << "\\Windows\\" << "" << "Folder" << std::optional<ShellRequest>();
}

void TstActivation::request()
{
    QFETCH(QString, pathBox);
    QFETCH(QString, name);
    QFETCH(QString, sizeText);
    QFETCH(std::optional<ShellRequest>, expected);

    QCOMPARE(ActivationRequest(RowInFolder(pathBox, name, sizeText)), expected);
}

QTEST_MAIN(TstActivation)
#include "tst_activation.moc"
