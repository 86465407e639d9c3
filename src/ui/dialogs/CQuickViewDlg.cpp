// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/CQuickViewDlg.h"

#include "base/Questions.h"
#include "platform/IMessageBox.h"
#include "ui/templates/ControlIds.h"
#include "ui/templates/DialogBuilder.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/DialogUnits.h"
#include "ui/controls/FileTextView.h"
#include "viewer/QuickView.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QVBoxLayout>

CQuickViewDlg::CQuickViewDlg(const PlatformServices& services, QWidget* parent)
    : QDialog(parent), m_services(services)
{
    const DialogTemplate& dialog = QuickViewDialogTemplate();
    setWindowTitle(QCoreApplication::translate("Dialog", dialog.caption));
    setFont(DialogUnits::DialogFont(dialog.fontPointSize));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_clientArea = new QWidget(this);
    layout->addWidget(m_clientArea, 1);
    BuildDialogControls(dialog, DialogUnits(font()), *m_clientArea);
    m_clientArea->installEventFilter(this);
    DoDataExchange();
    connect(m_viewEdit, &FileTextView::copyRefused, this, [this] {
        TellFailure(m_services.messageBox, QCoreApplication::translate("QuickView", "The selection is too large to copy."));
    });
    if (parent) {
        BorrowShortcuts(*parent->window());
        parent->window()->installEventFilter(this);
    }
}

CQuickViewDlg::~CQuickViewDlg()
{
    m_viewEdit->SetText(nullptr);
}

// The main window's shortcuts (Rotate among them) do not reach a modal dialog: the viewer
// carries its own, each handing on to the main window's action.
void CQuickViewDlg::BorrowShortcuts(QWidget& screen)
{
    for (QAction* action : screen.actions()) {
        if (action->shortcuts().isEmpty())
            continue;
        auto* borrowed = new QAction(action->text(), this);
        borrowed->setShortcuts(action->shortcuts());
        borrowed->setShortcutContext(Qt::WindowShortcut);
        connect(borrowed, &QAction::triggered, action, &QAction::trigger);
        addAction(borrowed);
    }
}

void CQuickViewDlg::DoDataExchange()
{
    m_viewEdit = qobject_cast<FileTextView*>(ControlById(*this, ControlId::ViewText));
}

int CQuickViewDlg::exec()
{
    // The file is loaded before the viewer appears, so that one with nothing to show
    // disappears before the person sees it.
    if (!OnInitDialog()) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

bool CQuickViewDlg::OnInitDialog()
{
    InsertCloseButton();
    CoverScreen();
    m_text = LoadQuickView(m_services.fileSystem, m_services.messageBox, m_services.waitCursor, m_path);
    if (!m_text)
        return false;
    m_viewEdit->SetText(&*m_text);
    m_viewEdit->setFocus(Qt::OtherFocusReason);
    return true;
}

void CQuickViewDlg::InsertCloseButton()
{
    if (m_menuBar)
        return;
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setAccessibleName(QCoreApplication::translate("QuickView", "Menu bar"));
    m_menuBar->addAction(QCoreApplication::translate("QuickView", "&Close"), this, &QDialog::reject);
    layout()->addWidget(m_menuBar);
}

// The viewer keeps the device's full-screen presentation: it covers the window that stands
// for the screen.
void CQuickViewDlg::CoverScreen()
{
    if (const QWidget* screen = parentWidget() ? parentWidget()->window() : nullptr)
        setGeometry(screen->geometry());
}

void CQuickViewDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    OnSize();
}

bool CQuickViewDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool screenChanged = watched != m_clientArea && (event->type() == QEvent::Resize || event->type() == QEvent::Move);
    if (screenChanged && isVisible())
        CoverScreen();
    if (watched == m_clientArea && event->type() == QEvent::Resize)
        OnSize();
    return QDialog::eventFilter(watched, event);
}

void CQuickViewDlg::OnSize()
{
    if (m_viewEdit)
        m_viewEdit->setGeometry(m_clientArea->rect());
}
