// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The dialog of QtProgressDialog: the item's name, a bar, the bytes done of the total and
// Cancel. Closing it counts as Cancel; it stays until the work has ended.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    ProgressWindow(QWidget* owner, const QString& title, const QString& itemName,
                   std::function<QString(qint64 bytes)> sizeText);

    // Shows the dialog inside the owner, if it is not up yet, with these figures.
    void Show(qint64 done, qint64 total);

signals:
    void cancelRequested();

protected:
    void reject() override;

private:
    void PlaceInsideOwner();

    QPointer<QWidget> m_owner;
    std::function<QString(qint64 bytes)> m_sizeText;
    QLabel* m_name;
    QProgressBar* m_bar;
    QLabel* m_bytes;
    QPushButton* m_cancel;
};
