#!/usr/bin/env python3
"""Writes wide.xlsx: sheet "データ１" laid out as the data sheet (title in A1,
unit in A2, twelve series in B..M, rows 2..501) but every row 1..501 goes
on to column COLUMNS (default 10,000) with numbers, as a sheet whose data
sits left of a wide table does. What the reader does with the cells right of
the window is what it costs.

Usage: make_wide.py OUT.xlsx [COLUMNS]
"""
import random
import sys
import zipfile


def column_name(n):
    name = ""
    while n:
        n, r = divmod(n - 1, 26)
        name = chr(65 + r) + name
    return name


def sheet_xml(columns, rng):
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    names = [column_name(c) for c in range(1, columns + 1)]
    out = [f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="{main}"><sheetData>']
    for row in range(1, 502):
        cells = []
        for c, name in enumerate(names, start=1):
            if row == 1 and c == 1:
                cells.append(f'<c r="A1" t="s"><v>0</v></c>')
            elif row == 2 and c == 1:
                cells.append(f'<c r="A2" t="s"><v>1</v></c>')
            elif row == 1 and c <= 13:
                cells.append(f'<c r="{name}1" t="s"><v>{c}</v></c>')
            elif c == 1:
                continue
            else:
                cells.append(f'<c r="{name}{row}"><v>{rng.randint(0, 100)}</v></c>')
        out.append(f'<row r="{row}">' + "".join(cells) + "</row>")
    out.append("</sheetData></worksheet>")
    return "".join(out)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    columns = int(sys.argv[2]) if len(sys.argv) == 3 else 10000
    rng = random.Random(28)
    texts = ["幅の広い表", "点"] + [f"{i}組" for i in range(1, 13)]
    strings = "".join(f"<si><t>{t}</t></si>" for t in texts)
    main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": f'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="{main_ns}" xmlns:r="{rel}">'
        '<sheets><sheet name="データ１" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/>'
        f'<Relationship Id="rId2" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/></Relationships>',
        "xl/sharedStrings.xml": f'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="{main_ns}" count="{len(texts)}" uniqueCount="{len(texts)}">{strings}</sst>',
        "xl/worksheets/sheet1.xml": sheet_xml(columns, rng),
    }
    with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(name, text.encode("utf-8"))


if __name__ == "__main__":
    main()
