#include "ui/CommandDispatch.h"

#include "ui/CommandIds.h"
#include "ui/ContextMenuTable.h"
#include "ui/MenuBarTable.h"

bool IsContextCommandId(int id)
{
    return id >= CommandId::Context::First && id <= CommandId::Context::Last;
}

std::optional<Command> CommandForId(int id)
{
    return IsContextCommandId(id) ? ContextCommandFor(id) : MenuCommandFor(id);
}
