// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>

class CMainDlg;
class DesktopScreen;
struct PlatformServices;

// The application object. Its life is one modal run of the main window.
class CKorvelApp : public QApplication {
    Q_OBJECT

public:
    CKorvelApp(int& argc, char** argv);

    // Reads the start path from the argument text, runs the main window modally until it
    // closes, then destroys it. Returns false: the program then ends. The desktop screen
    // gives the window its size and Rotate before the window first shows.
    bool InitInstance(const PlatformServices& services, const QString& argumentText,
                      DesktopScreen& screen);

    // The window being run; null outside InitInstance.
    CMainDlg* MainWindow() const;

private:
    QPointer<CMainDlg> m_mainWnd;
};
