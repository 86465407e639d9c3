// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKorvelApp.h"

#include "base/Globals.h"
#include "app/StartPath.h"
#include "platform/desktop/DesktopScreen.h"
#include "ui/window/CMainDlg.h"

#include <memory>
#include <optional>

CKorvelApp::CKorvelApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title, not the executable's lower-case name; the device folder's place does not
    // depend on it.
    setApplicationName(QString::fromLatin1(kApplicationTitle));
}

bool CKorvelApp::InitInstance(const PlatformServices& services, const QString& argumentText,
                              DesktopScreen& screen)
{
    const std::optional<QString> startPath = ReadStartPath(argumentText);
    auto window = std::make_unique<CMainDlg>(services);
    m_mainWnd = window.get();
    if (startPath)
        window->m_pendingPath = *startPath;
    screen.AttachTo(window.get());
    window->exec();
    window.reset();
    return false;
}

CMainDlg* CKorvelApp::MainWindow() const
{
    return m_mainWnd;
}
