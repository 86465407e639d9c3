// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MenuBarTable.h"

#include "ui/menus/CommandIds.h"

#include <QCoreApplication>

#include <utility>

namespace {

using namespace MenuNodes;

MenuNode Greyed(MenuNode node)
{
    node.initial = InitialState::Greyed;
    return node;
}

MenuNode Checkmarked(MenuNode node)
{
    node.checkable = Checkable::Yes;
    return node;
}

std::vector<MenuNode> BuildTable()
{
    namespace Id = CommandId;
    constexpr int kMenuButton = 32771;
    constexpr int kToolsButton = 32774;

    MenuNode menu = Popup(QT_TRANSLATE_NOOP("Menu", "&Menu"), {
        Item(Id::ExplorePath, QT_TRANSLATE_NOOP("Menu", "&Explore Path"), Command::ExplorePath),
        Separator(),
        Popup(QT_TRANSLATE_NOOP("Menu", "&Folder"), {
            Checkmarked(Item(Id::HideFolders, QT_TRANSLATE_NOOP("Menu", "&Hide Folders"), Command::HideFolders)),
            Separator(),
            Item(Id::CreateFolder, QT_TRANSLATE_NOOP("Menu", "&Create Folder"), Command::CreateFolder),
        }),
        Separator(),
        Popup(QT_TRANSLATE_NOOP("Menu", "&Refresh"), {
            Item(Id::RefreshAll, QT_TRANSLATE_NOOP("Menu", "Refresh &All"), Command::RefreshAll),
            Item(Id::RefreshFileList, QT_TRANSLATE_NOOP("Menu", "Refresh &File List"), Command::RefreshFileList, "F5"),
        }),
        Separator(),
        Item(Id::About, QT_TRANSLATE_NOOP("Menu", "&About"), Command::About),
    }, kMenuButton);

    MenuNode tools = Popup(QT_TRANSLATE_NOOP("Menu", "&Tools"), {
        Item(Id::CreateShortcut, QT_TRANSLATE_NOOP("Menu", "Create &Shortcut"), Command::CreateShortcut),
        Separator(),
        Popup(QT_TRANSLATE_NOOP("Menu", "&Open Item"), {
            Item(Id::QuickView, QT_TRANSLATE_NOOP("Menu", "&Quick View"), Command::QuickView),
            Separator(),
            Item(Id::OpenWith, QT_TRANSLATE_NOOP("Menu", "&Open With ..."), Command::OpenWith),
            Separator(),
            Item(Id::OpenWithIE, QT_TRANSLATE_NOOP("Menu", "Open With &IE"), Command::OpenWithIE),
            Item(Id::OpenWithWMP, QT_TRANSLATE_NOOP("Menu", "Open With W&MP"), Command::OpenWithWMP),
            Item(Id::OpenWithWord, QT_TRANSLATE_NOOP("Menu", "Open With &Word"), Command::OpenWithWord),
        }),
        Popup(QT_TRANSLATE_NOOP("Menu", "&Edit Item"), {
            Item(Id::DeleteItem, QT_TRANSLATE_NOOP("Menu", "&Delete Item"), Command::DeleteItem, "Del"),
            Item(Id::RenameItem, QT_TRANSLATE_NOOP("Menu", "&Rename Item"), Command::RenameItem, "F2"),
        }),
        Separator(),
        Popup(QT_TRANSLATE_NOOP("Menu", "&Move File"), {
            Item(Id::AddFileFrom, QT_TRANSLATE_NOOP("Menu", "&Add File From ..."), Command::AddFileFrom),
            Item(Id::MoveFileFrom, QT_TRANSLATE_NOOP("Menu", "Move File &From ..."), Command::MoveFileFrom),
            Separator(),
            Item(Id::CopyFileTo, QT_TRANSLATE_NOOP("Menu", "Copy File &To ..."), Command::CopyFileTo),
            Item(Id::MoveFileTo, QT_TRANSLATE_NOOP("Menu", "&Move File To ..."), Command::MoveFileTo),
        }),
        Popup(QT_TRANSLATE_NOOP("Menu", "&Clipboard"), {
            Item(Id::CutFile, QT_TRANSLATE_NOOP("Menu", "C&ut File"), Command::CutFile, "Ctrl+X"),
            Item(Id::CopyFile, QT_TRANSLATE_NOOP("Menu", "&Copy File"), Command::CopyFile, "Ctrl+C"),
            Separator(),
            Greyed(Item(Id::PasteFile, QT_TRANSLATE_NOOP("Menu", "&Paste File"), Command::PasteFile, "Ctrl+V")),
            Greyed(Item(Id::PasteAsShortcut, QT_TRANSLATE_NOOP("Menu", "Paste As &Shortcut"), Command::PasteAsShortcut)),
        }),
        Separator(),
        Item(Id::Exit, QT_TRANSLATE_NOOP("Menu", "E&xit"), Command::Exit, "Ctrl+Q"),
    }, kToolsButton);

    return {std::move(menu), std::move(tools)};
}

template <typename Matches>
const MenuNode* FindItem(const std::vector<MenuNode>& nodes, const Matches& matches)
{
    for (const MenuNode& node : nodes) {
        if (node.kind == MenuNodeKind::Item && matches(node))
            return &node;
        if (node.kind == MenuNodeKind::Popup) {
            if (const MenuNode* found = FindItem(node.children, matches))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<MenuNode>& MenuBar129()
{
    static const std::vector<MenuNode> table = BuildTable();
    return table;
}

std::optional<Command> MenuCommandFor(int id)
{
    if (const MenuNode* item = FindItem(MenuBar129(), [id](const MenuNode& node) { return node.id == id; }))
        return item->command;
    return std::nullopt;
}

const char* MenuBarShortcutFor(Command command)
{
    const MenuNode* item =
        FindItem(MenuBar129(), [command](const MenuNode& node) { return node.command == command; });
    return item ? item->shortcut : "";
}
