// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/CMainDlg.h"

#include "base/Globals.h"
#include "platform/IMessageBox.h"
#include "platform/IScreen.h"
#include "platform/IThreading.h"
#include "platform/ISystemInfo.h"
#include "platform/WidthFactor.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/templates/ControlIds.h"
#include "ui/templates/DialogBuilder.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/DialogUnits.h"
#include "ui/menus/MenuBarAccess.h"
#include "ui/window/ProgramIcon.h"
#include "ui/window/WindowAccelerators.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <atomic>
#include <initializer_list>

namespace {

constexpr int kNameColumnWidth = 135;
constexpr int kSizeColumnWidth = 70;

// The version from which the shell puts a full-screen window's top edge under the caption.
bool PlacesWindowUnderCaption(const SystemVersion& version)
{
    return version.major > 4 && version.minor > 1 && version.build > 23033;
}

}  // namespace

CMainDlg::CMainDlg(const PlatformServices& services, QWidget* parent)
    // No maximise button: the window is the device's screen, whose size changes only when
    // it turns.
    : QDialog(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      m_services(services),
      m_context(MakeOperationContext(services, this))
{
    m_hIcon = ProgramIcon();
    MeasureScreen();
    m_pendingPath.clear();
    m_pendingFolderName.clear();
    g_refreshOnActivate = 0;
    g_hideFolders = 0;
    m_widthFactor = 1.0;
    m_currentEntry = -1;

    CreateControls();
    DoDataExchange();
    connect(m_folderBox, &QComboBox::currentIndexChanged, this, &CMainDlg::RequestListing);
    connect(m_fileList, &CFileListCtrl::contextCommandChosen, this, &CMainDlg::OnCommand);
    connect(m_fileList, &CFileListCtrl::activationRequested, this, &CMainDlg::ActivateSelectedItem);
    // The device's edit control shows the start of a path too long for it, where a line
    // edit would show the end.
    connect(m_pathEdit, &QLineEdit::textChanged, m_pathEdit, [this] { m_pathEdit->home(false); });
    auto* accelerators = new WindowAccelerators(*this);
    for (QWidget* control : {static_cast<QWidget*>(m_folderBox), static_cast<QWidget*>(m_pathEdit),
                             static_cast<QWidget*>(m_fileList)})
        accelerators->Watch(*control);
}

CMainDlg::~CMainDlg()
{
    OnDestroy();
}

void CMainDlg::CreateControls()
{
    const DialogTemplate& dialog = MainDialogTemplate();
    setWindowTitle(QString::fromUtf8(dialog.caption));
    setFont(DialogUnits::DialogFont(dialog.fontPointSize));
    const DialogUnits units(font());

    // The client area holds the controls at their template places; the menu bar goes
    // below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_clientArea = new QWidget(this);
    layout->addWidget(m_clientArea, 1);

    BuildDialogControls(dialog, units, *m_clientArea);
    // The device shows its main window full-screen, whatever the template's own size, and
    // nothing but turning the screen changes that size.
    setFixedSize(m_screenWidth, m_screenHeight);
}

void CMainDlg::DoDataExchange()
{
    m_pathEdit = qobject_cast<QLineEdit*>(ControlById(*this, ControlId::PathBox));
    m_folderBox = qobject_cast<QComboBox*>(ControlById(*this, ControlId::FolderBox));
    m_fileList = qobject_cast<CFileListCtrl*>(ControlById(*this, ControlId::FileList));
    m_fileList->setAccessibleName(QCoreApplication::translate("MainWindow", "Files"));
}

void CMainDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_initialised)
        OnInitDialog();
}

void CMainDlg::OnInitDialog()
{
    m_initialised = true;
    setWindowIcon(m_hIcon);
    CentreWindow();
    AdjustWindowPosition();
    CreateMenuBar();

    m_fileList->InsertColumn(0, QCoreApplication::translate("MainWindow", "Filename"));
    m_fileList->InsertColumn(1, QCoreApplication::translate("MainWindow", "Filesize"));
    m_widthFactor = WidthFactorFor({m_screenWidth, m_screenHeight});
    m_fileList->SetColumnWidth(0, ScaledWidth(kNameColumnWidth, m_widthFactor));
    m_fileList->SetColumnWidth(1, ScaledWidth(kSizeColumnWidth, m_widthFactor));
    m_fileList->SetFullRowSelection();

    SaveControlRects();
    LayoutControls();
    UpdateMenuStates(ListingShown::No);
    OnHideFolders();

    // The first fill runs here without the claim: no rebuild can be running yet, and the
    // listing that Hide Folders asked for touches nothing before its first UI request, which
    // waits until this initialisation has returned (it then lists whatever is chosen).
    FillFolderBox();
    SelectPendingEntry();
    g_refreshOnActivate = 1;
}

void CMainDlg::CentreWindow()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void CMainDlg::AdjustWindowPosition()
{
    const std::optional<SystemVersion> version = m_services.systemInfo.Version();
    if (!version || !PlacesWindowUnderCaption(*version))
        return;
    const SystemMetrics metrics = m_services.systemInfo.Metrics();
    move(0, metrics.captionHeight - 2 * metrics.borderHeight - metrics.dialogFrameHeight);
}

// The window stands for the device's screen, so a control's rectangle "on the screen" is
// taken relative to the window: a desktop window is neither at the screen's corner nor
// bound to stay where it opened.
QRect CMainDlg::RectOnScreen(const QWidget& control) const
{
    return QRect(control.mapTo(this, QPoint(0, 0)), control.size());
}

void CMainDlg::SaveControlRects()
{
    m_listRect = RectOnScreen(*m_fileList);
    m_pathRect = RectOnScreen(*m_pathEdit);
    m_folderRect = RectOnScreen(*m_folderBox);
}

void CMainDlg::MeasureScreen()
{
    const ScreenSize screen = m_services.screen.Size();
    m_screenWidth = screen.width;
    m_screenHeight = screen.height;
}

void CMainDlg::LayoutControls()
{
    MeasureScreen();
    // The client area's size must be current, also right after a bar was added below it.
    layout()->activate();
    const QRect client = m_clientArea->rect();
    const int width = client.width();
    const int height = client.height();
    const QPoint origin = m_clientArea->mapFrom(this, QPoint(0, 0));
    const int listTop = m_listRect.top() + origin.y();
    const int folderTop = m_folderRect.top() + origin.y();
    const int listLeft = m_listRect.left() + origin.x();
    const int pathLeft = m_pathRect.left() + origin.x();
    const int folderLeft = m_folderRect.left() + origin.x();

    m_fileList->resize(width - 2 * listLeft, height - folderTop - listTop);
    m_pathEdit->resize(width - listLeft - pathLeft, m_pathRect.height());
    m_folderBox->resize(width - listLeft - folderLeft, m_folderRect.height());
}

void CMainDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_initialised)
        OnSize();
}

void CMainDlg::OnSize()
{
    const ScreenSize screen = m_services.screen.Size();
    if (screen.height != m_screenHeight && screen.width != m_screenWidth)
        LayoutControls();
    // The screen stayed and the window changed: a shell that sizes windows itself (a phone's,
    // a compositor's with a panel) fitted it, and the controls must fit it too.
    else if (screen == ScreenSize{m_screenWidth, m_screenHeight})
        LayoutControls();
}

bool CMainDlg::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && m_initialised) {
        // The activation that comes with opening the window is not a return to it.
        if (m_activatedOnce)
            OnActivate();
        m_activatedOnce = true;
    }
    return handled;
}

void CMainDlg::OnActivate()
{
    if (g_refreshOnActivate)
        OnRefreshAll();
}

void CMainDlg::OnAbout()
{
    MessageRequest about;
    about.caption = QString::fromUtf8(kApplicationTitle);
    about.text = QCoreApplication::translate("MainWindow", "Version %1").arg(g_version) + QLatin1Char('\n') +
                 QStringLiteral(KORVEL_DEVELOPER) + QLatin1Char('\n') +
                 QStringLiteral(KORVEL_WEB_ADDRESS);
    about.buttons = MessageButtons::Ok;
    about.icon = MessageIcon::Information;
    m_services.messageBox.Show(about);
}

// The caption's close button is the device's OK button.
void CMainDlg::closeEvent(QCloseEvent* event)
{
    if (!isVisible()) {
        event->accept();
        return;
    }
    accept();
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

// Escape is no way out of the program: on a phone shell the compositor often closes a menu or
// a popup before its Escape arrives, and the next one, meant for it too, would end Korvel
// through the dialog's Cancel. Exit and the close button end it.
void CMainDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CMainDlg::OnDestroy()
{
    // Workers still running end here: their requests are refused from now on. The box's
    // changes no longer start anything while the controls go.
    disconnect(m_folderBox, nullptr, this, nullptr);
    m_services.threading.Shutdown();
    // A run stopped before its last request leaves what that request would have set right:
    // nothing is being listed any more, and the claim is nobody's.
    if (g_listingBusy) {
        g_listingBusy = 0;
        g_refreshOnActivate = 1;
    }
    m_work.Abandon();
    m_pendingFolderName.clear();
    g_folderPaths.clear();
    g_folderNames.clear();
    g_subfolderPaths.clear();
    g_rowNames.clear();
    g_rowSizes.clear();
    g_lastProgramDir.clear();
    g_lastOpenDir.clear();
    g_lastSaveDir.clear();
    g_lastTargetExt.clear();
}
