// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/ProgressWindow.h"

#include "platform/VisibleText.h"
#include "platform/desktop/WordBreakingLabel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kBarSteps = 1000;
constexpr int kMargin = 8;
constexpr int kLargestWidth = 360;

}  // namespace

ProgressWindow::ProgressWindow(QWidget* owner, const QString& title, const QString& itemName,
                               std::function<QString(qint64 bytes)> sizeText)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_owner(owner),
      m_sizeText(std::move(sizeText)),
      m_name(new WordBreakingLabel(VisibleText(itemName), this)),
      m_bar(new QProgressBar(this)),
      m_bytes(new QLabel(this)),
      m_cancel(new QPushButton(QCoreApplication::translate("Progress", "Cancel"), this))
{
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    // A screen reader hears what the labels show now, not what they are; that goes in their
    // descriptions.
    m_name->setAccessibleDescription(QCoreApplication::translate("Progress", "File"));
    m_bar->setAccessibleName(QCoreApplication::translate("Progress", "Progress"));
    m_bar->setRange(0, kBarSteps);
    m_bar->setTextVisible(false);
    m_bytes->setAccessibleDescription(QCoreApplication::translate("Progress", "Bytes copied"));
    m_cancel->setAccessibleName(QCoreApplication::translate("Progress", "Cancel"));
    m_cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(m_bar);
    layout->addWidget(m_bytes);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::reject);
}

void ProgressWindow::Show(qint64 done, qint64 total)
{
    m_bar->setValue(total > 0 ? int(double(done) / double(total) * kBarSteps) : 0);
    if (m_cancel->isEnabled())
        m_bytes->setText(QCoreApplication::translate("Progress", "%1 of %2").arg(m_sizeText(done), m_sizeText(total)));
    if (isVisible())
        return;
    PlaceInsideOwner();
    show();
}

void ProgressWindow::reject()
{
    // The dialog goes when the work has ended; until then Cancel only asks it to stop.
    m_cancel->setEnabled(false);
    m_bytes->setText(QCoreApplication::translate("Progress", "Cancelling..."));
    emit cancelRequested();
}

void ProgressWindow::PlaceInsideOwner()
{
    if (!m_owner)
        return;
    const QRect area = m_owner->geometry();
    setFixedWidth(std::clamp(area.width() - 2 * kMargin, 0, kLargestWidth));
    // The height the lines of the name take at this width; adjustSize() would measure them at
    // the width the dialog would like, one line for any name.
    resize(width(), heightForWidth(width()));
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(area.center());
    move(frame.topLeft());
}
