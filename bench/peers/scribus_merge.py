# Run inside Scribus (MERGE_LAYOUT=layout.json MERGE_LIST=list.csv MERGE_PDF=out.pdf
# scribus -g -ns -py scribus_merge.py):
# one 90 x 54 mm page per record of the CSV, with the card's band, logo ring,
# field texts and slogan, then the whole document written as a CMYK PDF.
import csv
import json
import os

import scribus

layout_path, list_path, pdf_path = (os.environ[name] for name in
                                    ("MERGE_LAYOUT", "MERGE_LIST", "MERGE_PDF"))
with open(layout_path, encoding="utf-8") as f:
    layout = json.load(f)
with open(list_path, encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f))
keys, records = rows[0], rows[1:]

width, height = layout["card_mm"]
scribus.newDocument((width, height), (0, 0, 0, 0), scribus.PORTRAIT, 1,
                    scribus.UNIT_MILLIMETERS, scribus.PAGE_1, 0, len(records))
scribus.defineColorCMYK("band", *layout["band_cmyk"])
scribus.defineColorCMYK("logo", *layout["logo_cmyk"])
regular = layout["face"] + " Regular"
bold = layout["face"] + " Bold"


def text(value, x, y, size_mm, is_bold):
    frame = scribus.createText(x, y, width * 1.5, size_mm * 1.6)
    scribus.setText(value, frame)
    scribus.setFont(bold if is_bold else regular, frame)
    scribus.setFontSize(size_mm / 25.4 * 72.0, frame)


for page, values in enumerate(records, start=1):
    scribus.gotoPage(page)
    x1, y1, x2, y2 = layout["band"]
    band = scribus.createRect(x1, y1, x2 - x1, y2 - y1)
    scribus.setFillColor("band", band)
    scribus.setLineColor("None", band)
    x1, y1, x2, y2 = layout["logo"]
    logo = scribus.createEllipse(x1, y1, x2 - x1, y2 - y1)
    scribus.setFillColor("None", logo)
    scribus.setLineColor("logo", logo)
    scribus.setLineWidth(0.5 / 25.4 * 72.0, logo)
    record = dict(zip(keys, values))
    for key, x, y, size, is_bold in layout["fields"]:
        text(record.get(key, ""), x, y, size, is_bold)
    slogan, x, y, size = layout["slogan"]
    text(slogan, x, y, size, False)

pdf = scribus.PDFfile()
pdf.file = pdf_path
pdf.outdst = 1  # for a printer: CMYK colours
pdf.fontEmbedding = 1  # texts as outlines, as in a print-ready file
pdf.save()
scribus.closeDoc()
