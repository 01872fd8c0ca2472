/*
 * Builds the Cancelled result with the translated cancellation text.
 */
#include "exportresult.h"
#include "texts.h"

namespace ui {

ExportResult ExportResult::cancel()
{
    return {Status::Cancelled, {}, tr_("export.cancelled")};
}

} // namespace ui
