#pragma once

#include "exportresult.h"

#include <QString>

namespace ui {

class ExportTable;
class Progress;

// Writes an ExportTable as a small XML document (UTF-8):
//   <table title="...">
//     <columns><column field="..." caption="..." kind="text|number|date|datetime|bool" format="..."/>...</columns>
//     <rows>
//       <group level="0" caption="...">            (group rows nest their rows)
//         <row><cell field="..." caption="..." value="1234.5">1 234,5</cell>...</row>
//       </group>
//     </rows>
//     <footer><cell .../>...</footer>                (only with a footer)
//   </table>
// A cell's text is what the grid shows; "value" holds numbers, dates
// (yyyy-MM-dd, yyyy-MM-ddTHH:mm:ss) and flags in plain form; a NULL cell is
// empty with null="true".
class XmlExporter
{
public:
    static ExportResult write(const ExportTable &table, const QString &fileName, Progress *progress = nullptr);
};

} // namespace ui
