// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PlatformServices.h"
#include "viewer/ViewerText.h"

#include <QDialog>
#include <QString>

#include <optional>

class FileTextView;
class QMenuBar;

// The Quick View dialog (134): the file at m_path as text or as a hexadecimal dump, covering
// the window that stands for the screen and following it when it turns, with "Close" in a bar
// at the bottom. It closes at once, before it shows, when there is nothing to show.
class CQuickViewDlg : public QDialog {
    Q_OBJECT

public:
    explicit CQuickViewDlg(const PlatformServices& services, QWidget* parent = nullptr);
    ~CQuickViewDlg() override;

    QString m_path;
    FileTextView* m_viewEdit = nullptr;

    int exec() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BorrowShortcuts(QWidget& screen);
    void DoDataExchange();
    // Loads the file; false when the viewer is to close at once.
    bool OnInitDialog();
    void InsertCloseButton();
    void CoverScreen();
    void OnSize();

    const PlatformServices m_services;
    QWidget* m_clientArea = nullptr;
    QMenuBar* m_menuBar = nullptr;
    std::optional<ViewerText> m_text;
};
