#!/usr/bin/env python3
"""Writes the large seeds of the design and batch fuzz targets.

Small seeds only reach faults of content; these reach the ones that grow
with size: many cards, many objects, long texts, deep nesting, many rows,
many columns and long lines. Each stays well under 1 MB so that the
fuzzers still run many inputs a second. Run from the source tree's root:

    python3 fuzz/make_large_seeds.py
"""

from pathlib import Path

DESIGN = Path("fuzz/design/corpus")
BATCH = Path("fuzz/batch/corpus")

# The first byte chooses the design reader (even) or the fragment reader
# (odd); a space keeps a seed readable as text.
AS_DESIGN = " "
AS_FRAGMENT = "!"

FONT = "<FONT id='0'><HEIGHT>-16</HEIGHT><FACENAME>黑体</FACENAME></FONT>"


def text(content, name="", font=0, pos="5,5"):
    return (f"<TEXT name='{name}' fontresource='-1' pos='{pos}' direction='3' font='{font}' "
            f"cmyk='FF000000' space='0'>{content}</TEXT>")


def rectangle(x, y):
    return f"<RECTANGLE name='' a='{x},{y}' b='{x + 3},{y + 2}' style='0' fill='0'/>"


def card(number, body, font=FONT):
    return f"<Corvessa><NAME>名片 {number}</NAME>{font}{body}</Corvessa>"


def design(cards):
    return "<CorvessaSheets>" + "".join(cards) + "</CorvessaSheets>\n"


def write(folder, name, content, encoding="utf-8"):
    data = content.encode(encoding)
    assert len(data) < 700_000, (name, len(data))
    (folder / name).write_bytes(data)


def design_seeds():
    # Font heights at both ends of 32 bits, on one line.
    extremes = card(1, "<FONT id='1'><HEIGHT>2147483647</HEIGHT><WIDTH>-2147483648</WIDTH></FONT>"
                    + text("高", font=0) + text("宽", font=1, pos="9,9"),
                    font="<FONT id='0'><HEIGHT>-2147483648</HEIGHT></FONT>")
    write(DESIGN, "font_height_extremes.design", AS_DESIGN + design([extremes]))

    many_cards = [card(n, text(f"张{n}", name="姓名") + rectangle(n % 50, n % 30))
                  for n in range(1, 801)]
    write(DESIGN, "many_cards.design", AS_DESIGN + design(many_cards))

    objects = "".join(rectangle(n % 200, n // 200) for n in range(6000))
    write(DESIGN, "many_objects.design", AS_DESIGN + design([card(1, objects)]))
    write(DESIGN, "many_objects.fragment", AS_FRAGMENT + design([card(1, objects)]))

    long_text = ("名片设计 Business card 0123456789 " * 4000)[:120_000]
    multi_line = "\n".join(f"第{n}行 line {n}" for n in range(4000))
    body = text(long_text) + (
        "<MTEXT name='' fontresource='-1' pos='5,5' direction='3' font='0' cmyk='FF' "
        "space='0' vspace='1.2' align='1' valign='0' posb='40,20'>" + multi_line + "</MTEXT>")
    write(DESIGN, "long_texts.design", AS_DESIGN + design([card(1, body)]))

    depth = 1500
    nested = "<GROUP name=''>" + rectangle(1, 1)
    groups = nested * depth + "</GROUP>" * depth
    write(DESIGN, "deep_groups.design", AS_DESIGN + design([card(1, groups)]))


def batch_seeds():
    header = "模板,姓名,盒数,电话,en_Name\n"
    rows = "".join(f"card,张{n},{n % 5},010-{n:08d},Name {n}\n" for n in range(2000))
    write(BATCH, "many_rows.csv", header + rows, "gbk")

    columns = 4000
    names = ["模板", "姓名"] + [f"列{n}" for n in range(columns)]
    values = ["card", "张伟"] + [str(n) for n in range(columns)]
    write(BATCH, "many_columns.csv", ",".join(names) + "\n" + ",".join(values) + "\n", "gbk")

    long_field = "长" * 150_000
    write(BATCH, "long_line.csv", header + f"card,{long_field},1,123,Long\n", "gbk")


if __name__ == "__main__":
    design_seeds()
    batch_seeds()
