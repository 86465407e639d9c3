#include "ui/menus/MenuBarTable.h"

#include "ui/menus/CommandIds.h"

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

    MenuNode menu = Popup("Menu", {
        Item(Id::ExplorePath, "Explore Path", Command::ExplorePath),
        Separator(),
        Popup("Folder", {
            Checkmarked(Item(Id::HideFolders, "Hide Folders", Command::HideFolders)),
            Separator(),
            Item(Id::CreateFolder, "Create Folder", Command::CreateFolder),
        }),
        Separator(),
        Popup("Refresh", {
            Item(Id::RefreshAll, "Refresh All", Command::RefreshAll),
            Item(Id::RefreshFileList, "Refresh File List", Command::RefreshFileList, "F5"),
        }),
        Separator(),
        Item(Id::About, "About", Command::About),
    }, kMenuButton);

    MenuNode tools = Popup("Tools", {
        Item(Id::CreateShortcut, "Create Shortcut", Command::CreateShortcut),
        Separator(),
        Popup("Open Item", {
            Item(Id::QuickView, "Quick View", Command::QuickView),
            Separator(),
            Item(Id::OpenWith, "Open With ...", Command::OpenWith),
            Separator(),
            Item(Id::OpenWithIE, "Open With IE", Command::OpenWithIE),
            Item(Id::OpenWithWMP, "Open With WMP", Command::OpenWithWMP),
            Item(Id::OpenWithWord, "Open With Word", Command::OpenWithWord),
        }),
        Popup("Edit Item", {
            Item(Id::DeleteItem, "Delete Item", Command::DeleteItem, "Del"),
            Item(Id::RenameItem, "Rename Item", Command::RenameItem, "F2"),
        }),
        Separator(),
        Popup("Move File", {
            Item(Id::AddFileFrom, "Add File From ...", Command::AddFileFrom),
            Item(Id::MoveFileFrom, "Move File From ...", Command::MoveFileFrom),
            Separator(),
            Item(Id::CopyFileTo, "Copy File To ...", Command::CopyFileTo),
            Item(Id::MoveFileTo, "Move File To ...", Command::MoveFileTo),
        }),
        Popup("Clipboard", {
            Item(Id::CutFile, "Cut File", Command::CutFile, "Ctrl+X"),
            Item(Id::CopyFile, "Copy File", Command::CopyFile, "Ctrl+C"),
            Separator(),
            Greyed(Item(Id::PasteFile, "Paste File", Command::PasteFile, "Ctrl+V")),
            Greyed(Item(Id::PasteAsShortcut, "Paste As Shortcut", Command::PasteAsShortcut)),
        }),
        Separator(),
        Item(Id::Exit, "Exit", Command::Exit, "Ctrl+Q"),
    }, kToolsButton);

    return {std::move(menu), std::move(tools)};
}

const MenuNode* FindItem(const std::vector<MenuNode>& nodes, int id)
{
    for (const MenuNode& node : nodes) {
        if (node.kind == MenuNodeKind::Item && node.id == id)
            return &node;
        if (node.kind == MenuNodeKind::Popup) {
            if (const MenuNode* found = FindItem(node.children, id))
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
    if (const MenuNode* item = FindItem(MenuBar129(), id))
        return item->command;
    return std::nullopt;
}
