#!/usr/bin/env python3
"""Writes small .xlsx lists the way a minimal spreadsheet writer does: inline
strings instead of a shared string table, a workbook that counts dates from
1904, a numeric format with thousands and a per-cent format, and one list
with a cell past the most columns a list may have. Run from this folder."""
import zipfile

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/data.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>"""
ROOT_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
WORKBOOK = """<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:workbookPr date1904="1"/>
<x:sheets><x:sheet name="名单" sheetId="1" r:id="rIdSheet"/></x:sheets>
</x:workbook>"""
WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdStyles" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rIdSheet" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/data.xml"/>
</Relationships>"""
STYLES = """<?xml version="1.0" encoding="UTF-8"?>
<x:styleSheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:cellXfs count="4"><x:xf numFmtId="0"/><x:xf numFmtId="14"/><x:xf numFmtId="4"/><x:xf numFmtId="10"/></x:cellXfs>
</x:styleSheet>"""


def inline(reference, text):
    return f'<x:c r="{reference}" t="inlineStr"><x:is><x:t xml:space="preserve">{text}</x:t></x:is></x:c>'


def sheet(rows):
    body = "".join(f'<x:row r="{number}">{cells}</x:row>' for number, cells in rows)
    return ('<?xml version="1.0" encoding="UTF-8"?>'
            '<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            f"<x:sheetData>{body}</x:sheetData></x:worksheet>")


def write(name, rows):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml", CONTENT_TYPES)
        archive.writestr("_rels/.rels", ROOT_RELS)
        archive.writestr("xl/workbook.xml", WORKBOOK)
        archive.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS)
        archive.writestr("xl/styles.xml", STYLES)
        archive.writestr("xl/worksheets/data.xml", sheet(rows))


write("inline-1904.xlsx", [
    (1, inline("A1", "姓名") + inline("B1", "日期") + inline("C1", "金额") + inline("D1", "比例")),
    (2, inline("A2", " 孙七 ") + '<x:c r="B2" s="1"><x:v>0</x:v></x:c>'
        '<x:c r="C2" s="2"><x:v>1234.5</x:v></x:c><x:c r="D2" s="3"><x:v>0.125</x:v></x:c>'),
    # A row of styled cells without values is empty and passed over.
    (3, '<x:c r="A3" s="1"/><x:c r="B3" s="2"/>'),
    (4, inline("A4", "周八") + '<x:c r="C4" t="b"><x:v>1</x:v></x:c>'),
])
write("too-many-columns.xlsx", [
    (1, inline("A1", "姓名") + inline("ALM1", "太远")),
])
