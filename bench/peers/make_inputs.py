#!/usr/bin/env python3
"""Writes the inputs of the peer benchmark into a folder: one business card
(90 x 54 mm, eight fields, a fixed slogan, a coloured band and a logo box) as
a Corvessa template (XML, packed by the script), a gLabels document of
exactly the card's size, a gLabels document on a 10-up A4 business-card
sheet, the layout for the Scribus merge script, and the lists of 100, 1 000
and 5 000 records with Chinese and Latin texts (Corvessa's information file
with its prefix row; a plain CSV for the peers, the same records). With
--svg N it also writes the first N cards as SVG files for Inkscape."""

import argparse
import csv
import html
import json
import os

# Design units: 5 to the millimetre (127 to the inch).
UNITS_PER_MM = 5.0
CARD_MM = (90.0, 54.0)
FACE = "Noto Sans CJK SC"

# key, x mm, top mm, size mm (cap height of the em box), bold
FIELDS = [
    ("姓名", 6.0, 12.0, 6.0, True),
    ("职位", 6.0, 20.0, 3.2, False),
    ("公司", 6.0, 3.0, 3.6, True),
    ("电话", 6.0, 28.0, 3.2, False),
    ("手机", 6.0, 33.0, 3.2, False),
    ("地址", 6.0, 38.0, 3.2, False),
    ("邮箱", 50.0, 28.0, 3.2, False),
    ("网址", 50.0, 33.0, 3.2, False),
]
PREFIXES = {"电话": "电话: ", "手机": "手机: "}
SLOGAN = ("芮朔设计 Corvessa Print Shop", 50.0, 44.0, 2.8)
BAND_MM = (0.0, 50.0, 90.0, 54.0)  # x1, y1, x2, y2
LOGO_MM = (72.0, 4.0, 84.0, 16.0)
BAND_CMYK = (0xFF, 0x80, 0x00, 0x10)
LOGO_CMYK = (0x00, 0xFF, 0xFF, 0x00)
TEXT_CMYK = (0x00, 0x00, 0x00, 0xFF)

SURNAMES = ["张", "王", "李", "赵", "陈", "刘", "杨", "黄"]
GIVEN = ["伟", "芳", "娜", "秀英", "敏", "静", "磊", "洋"]
LATIN = ["Anna Schmidt", "John Miller", "Marie Dubois", "Luca Rossi"]
TITLES = ["总经理 General Manager", "设计师 Designer", "销售经理 Sales Manager", "工程师 Engineer"]


def record(i):
    if i % 3 == 2:
        name = f"{LATIN[i % len(LATIN)]} {i:04d}"
        mail = f"{LATIN[i % len(LATIN)].split()[0].lower()}.{i:04d}@example.com"
    else:
        name = SURNAMES[i % len(SURNAMES)] + GIVEN[(i // 8) % len(GIVEN)] + f"{i:04d}"
        mail = f"user{i:04d}@example.cn"
    return {
        "姓名": name,
        "职位": TITLES[i % len(TITLES)],
        "公司": "芮朔设计有限公司 Corvessa Design Ltd.",
        "电话": f"010-8{i % 10}88 {i:04d}",
        "手机": f"138 00{i % 100:02d} {i:04d}",
        "地址": f"北京市朝阳区建国路{i % 300 + 1}号 Room {i % 40 + 1:02d}{i % 9 + 1:02d}",
        "邮箱": mail,
        "网址": "www.corvessa.example",
    }


KEYS = [f[0] for f in FIELDS]


def write_lists(folder, counts):
    for n in counts:
        rows = [record(i) for i in range(n)]
        # Corvessa's information file: keys, prefixes, records; the prefixes
        # are part of the texts, so the peers' CSV carries them in the values.
        with open(os.path.join(folder, f"list-{n}.csv"), "w", encoding="utf-8", newline="") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(KEYS)
            w.writerow([PREFIXES.get(k, "") for k in KEYS])
            for r in rows:
                w.writerow([r[k] for k in KEYS])
        with open(os.path.join(folder, f"peers-{n}.csv"), "w", encoding="utf-8", newline="") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(KEYS)
            for r in rows:
                w.writerow([PREFIXES.get(k, "") + r[k] for k in KEYS])


def hexcmyk(c):
    """A colour as design XML writes it: K, Y, M and C bytes."""
    return "".join(f"{v:02X}" for v in reversed(c))


def units(mm):
    return int(round(mm * UNITS_PER_MM))


def corvessa_template():
    """The template as design XML: page and font sizes in design units,
    object places in millimetres, a text placed by its bottom-left corner."""
    fonts = []
    sizes = {}
    for key, _, _, size, bold in FIELDS + [("_tmpl", 0, 0, SLOGAN[3], False)]:
        ident = sizes.setdefault((units(size), bold), len(sizes))
        if ident == len(fonts):
            fonts.append(
                f"<FONT id='{ident}'><HEIGHT>-{units(size)}</HEIGHT>\n<WIDTH>0</WIDTH>\n"
                f"<WEIGHT>{700 if bold else 400}</WEIGHT>\n<ITALIC>0</ITALIC>\n"
                "<UNDERLINE>0</UNDERLINE>\n<STRIKEOUT>0</STRIKEOUT>\n<CHARSET>0</CHARSET>\n"
                "<FACENAME>黑体</FACENAME>\n</FONT>\n")
    out = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CorvessaSheets><Corvessa>"
           "<NAME>名片</NAME>\n<DETAILS><Size width='450' height='270'/>\n</DETAILS>\n"]
    out += fonts
    out.append(f"<STYLE id='0'><STYLE>0</STYLE>\n<CMYK>{hexcmyk(LOGO_CMYK)}</CMYK>\n"
               "<THICKNESS>2500</THICKNESS>\n<FLAG>0</FLAG>\n</STYLE>\n")
    out.append(f"<FILL id='0'><INDEX>0</INDEX>\n<CMYK>{hexcmyk(BAND_CMYK)}</CMYK>\n</FILL>\n")
    x1, y1, x2, y2 = BAND_MM
    out.append(f"<RECTANGLE name='_tmpl' a='{x1},{y1}' b='{x2},{y2}'"
               " style='-1' fill='0'/>\n")
    x1, y1, x2, y2 = LOGO_MM
    out.append(f"<ELLIPSE name='_tmpl' a='{x1},{y1}' b='{x2},{y2}'"
               " style='0' fill='-1'/>\n")
    for key, x, y, size, bold in FIELDS:
        out.append(f"<TEXT name='{key}' fontresource='-1' pos='{x},{y + size:g}' "
                   f"direction='3' font='{sizes[(units(size), bold)]}' "
                   f"cmyk='{hexcmyk(TEXT_CMYK)}' space='0'>{html.escape(key)}</TEXT>\n")
    text, x, y, size = SLOGAN
    out.append(f"<TEXT name='_tmpl' fontresource='-1' pos='{x},{y + size:g}' direction='3' "
               f"font='{sizes[(units(size), False)]}' cmyk='{hexcmyk(TEXT_CMYK)}' space='0'>"
               f"{html.escape(text)}</TEXT>\n")
    out.append("</Corvessa>\n</CorvessaSheets>\n")
    return "".join(out)


def rgb(c):
    c, m, y, k = (v / 255.0 for v in c)
    return tuple(int(round(255 * (1 - v) * (1 - k))) for v in (c, m, y))


def glabels_objects(text_of):
    """The card's objects in gLabels 3's format; text_of(key) gives a field's text."""
    def colour(c):
        r, g, b = rgb(c)
        return f"0x{r:02x}{g:02x}{b:02x}ff"
    ident = "a0='1' a1='0' a2='0' a3='1' a4='0' a5='0'"
    out = []
    x1, y1, x2, y2 = BAND_MM
    out.append(f"<Object-box x='{x1}mm' y='{y1}mm' w='{x2 - x1}mm' h='{y2 - y1}mm' "
               f"line_width='0pt' line_color='0x00000000' fill_color='{colour(BAND_CMYK)}' {ident}/>")
    x1, y1, x2, y2 = LOGO_MM
    out.append(f"<Object-ellipse x='{x1}mm' y='{y1}mm' w='{x2 - x1}mm' h='{y2 - y1}mm' "
               f"line_width='0.5mm' line_color='{colour(LOGO_CMYK)}' fill_color='0x00000000' {ident}/>")
    items = [(text_of(k), x, y, s, b) for k, x, y, s, b in FIELDS]
    items.append((html.escape(SLOGAN[0]), SLOGAN[1], SLOGAN[2], SLOGAN[3], False))
    for text, x, y, size, bold in items:
        points = size / 25.4 * 72.0
        out.append(
            f"<Object-text x='{x}mm' y='{y}mm' w='{CARD_MM[0] * 1.5}mm' h='{size * 1.5:.2f}mm' "
            f"justify='Left' valign='Top' auto_shrink='False' {ident}>"
            f"<Span font_family='{FACE}' font_size='{points:.2f}' "
            f"font_weight='{'Bold' if bold else 'Regular'}' font_italic='False' "
            f"color='{colour(TEXT_CMYK)}' line_spacing='1'>{text}</Span></Object-text>")
    return "\n".join(out)


def glabels_document(csv_name, ten_up):
    w, h = CARD_MM
    if ten_up:
        # Two columns of five 90 x 54 mm cards on A4, centred.
        template = (
            f"<Template brand='Bench' part='10up' size='A4' description='10-up business cards'>"
            f"<Meta category='business-card'/>"
            f"<Label-rectangle id='0' width='{w}mm' height='{h}mm' round='0mm' x_waste='0mm' "
            f"y_waste='0mm'><Markup-margin size='0mm'/>"
            f"<Layout nx='2' ny='5' x0='15mm' y0='13.5mm' dx='{w}mm' dy='{h}mm'/>"
            f"</Label-rectangle></Template>")
    else:
        template = (
            f"<Template brand='Bench' part='card' size='Other' width='{w}mm' height='{h}mm' "
            f"description='one card per page'><Meta category='business-card'/>"
            f"<Label-rectangle id='0' width='{w}mm' height='{h}mm' round='0mm' x_waste='0mm' "
            f"y_waste='0mm'><Markup-margin size='0mm'/>"
            f"<Layout nx='1' ny='1' x0='0mm' y0='0mm' dx='{w}mm' dy='{h}mm'/>"
            f"</Label-rectangle></Template>")
    return ("<?xml version='1.0' encoding='UTF-8'?>\n"
            "<Glabels-document xmlns='http://glabels.org/xmlns/3.0/'>\n"
            f"{template}\n<Objects id='0' rotate='False'>\n"
            f"{glabels_objects(lambda key: '${' + key + '}')}\n</Objects>\n"
            f"<Merge type='Text/Comma/Line1Keys' src='{csv_name}'/>\n"
            "</Glabels-document>\n")


def layout_json():
    """What the Scribus merge script draws, in millimetres and points."""
    return json.dumps({
        "card_mm": CARD_MM, "face": FACE,
        "band": BAND_MM, "band_cmyk": BAND_CMYK, "logo": LOGO_MM, "logo_cmyk": LOGO_CMYK,
        "fields": FIELDS, "slogan": SLOGAN,
    }, ensure_ascii=False)


def svg_card(r):
    w, h = CARD_MM
    out = [f"<?xml version='1.0' encoding='UTF-8'?>\n<svg xmlns='http://www.w3.org/2000/svg' "
           f"width='{w}mm' height='{h}mm' viewBox='0 0 {w} {h}'>"]
    x1, y1, x2, y2 = BAND_MM
    out.append(f"<rect x='{x1}' y='{y1}' width='{x2 - x1}' height='{y2 - y1}' "
               f"fill='rgb{rgb(BAND_CMYK)}'/>")
    x1, y1, x2, y2 = LOGO_MM
    out.append(f"<ellipse cx='{(x1 + x2) / 2}' cy='{(y1 + y2) / 2}' rx='{(x2 - x1) / 2}' "
               f"ry='{(y2 - y1) / 2}' fill='none' stroke='rgb{rgb(LOGO_CMYK)}' stroke-width='0.5'/>")
    items = [(PREFIXES.get(k, "") + r[k], x, y, s, b) for k, x, y, s, b in FIELDS]
    items.append((SLOGAN[0], SLOGAN[1], SLOGAN[2], SLOGAN[3], False))
    for text, x, y, size, bold in items:
        out.append(f"<text x='{x}' y='{y + size * 0.88:.2f}' font-family='{FACE}' "
                   f"font-size='{size}' font-weight='{'bold' if bold else 'normal'}' "
                   f"fill='rgb{rgb(TEXT_CMYK)}'>{html.escape(text)}</text>")
    out.append("</svg>\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--counts", default="100,1000,5000")
    parser.add_argument("--svg", type=int, default=0)
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    counts = sorted({int(n) for n in args.counts.split(",")} | ({args.svg} if args.svg else set()))
    write_lists(args.folder, counts)
    with open(os.path.join(args.folder, "card.xml"), "w", encoding="utf-8") as f:
        f.write(corvessa_template())
    with open(os.path.join(args.folder, "layout.json"), "w", encoding="utf-8") as f:
        f.write(layout_json())
    for n in counts:
        for ten_up in (False, True):
            name = f"card-{n}{'-10up' if ten_up else ''}.glabels"
            with open(os.path.join(args.folder, name), "w", encoding="utf-8") as f:
                f.write(glabels_document(f"peers-{n}.csv", ten_up))
    if args.svg:
        svgs = os.path.join(args.folder, "svg")
        os.makedirs(svgs, exist_ok=True)
        for i in range(args.svg):
            with open(os.path.join(svgs, f"card-{i + 1:05d}.svg"), "w", encoding="utf-8") as f:
                f.write(svg_card(record(i)))


if __name__ == "__main__":
    main()
