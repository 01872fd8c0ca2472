#include "exportresult.h"

namespace ui {

ExportResult ExportResult::cancel()
{
    return {Status::Cancelled, {}, QStringLiteral("Az exportálás megszakítva, fájl nem készült.")};
}

} // namespace ui
