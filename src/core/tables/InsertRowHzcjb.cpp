// The row insertion of the load-settlement view, until that command is built: it says so.
#include "core/tables/RowCommandFrame.h"

namespace vrt {

CommandResult InsertRowHzcjb(Session&, GridModel&, const RowCommandStart&) {
    return CommandResult::told(QStringLiteral("提示"),
                               QStringLiteral("本版本还不能在荷载沉降表中插入行。"),
                               Icon::Exclamation);
}

} // namespace vrt
