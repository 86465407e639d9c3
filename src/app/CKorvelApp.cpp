#include "app/CKorvelApp.h"

#include "app/StartPath.h"
#include "platform/DesktopScreen.h"
#include "ui/CMainDlg.h"

#include <memory>

CKorvelApp::CKorvelApp(int& argc, char** argv) : QApplication(argc, argv) {}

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
