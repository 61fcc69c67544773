#!/usr/bin/python3
"""Fonts for the browser build.

base/: the Latin faces (DejaVu Sans, Noto Sans), whole: they go into the first download.
cjk/:  the Simplified Chinese and Japanese faces of Noto Sans CJK, each cut down to the characters
       the game can write (every non-ASCII character of the language tables, sheets and sources,
       plus printable ASCII), so a language's two faces weigh about a megabyte instead of 40.
"""
import argparse
import pathlib
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

LATIN = {
    "DejaVuSans.ttf": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
    "DejaVuSans-Bold.ttf": ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
    "NotoSans-Regular.ttf": ["/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"],
    "NotoSans-Bold.ttf": ["/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"],
}
CJK_DIR = pathlib.Path("/usr/share/fonts/opentype/noto")
# Face names inside the collections: (output, collection, family name wanted)
CJK = [
    ("NotoSansSC-Regular.otf", "NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"),
    ("NotoSansSC-Bold.otf", "NotoSansCJK-Bold.ttc", "Noto Sans CJK SC"),
    ("NotoSansJP-Regular.otf", "NotoSansCJK-Regular.ttc", "Noto Sans CJK JP"),
    ("NotoSansJP-Bold.otf", "NotoSansCJK-Bold.ttc", "Noto Sans CJK JP"),
]


def used_characters(root: pathlib.Path) -> set:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    patterns = ["assets/lang/*.json", "assets/sheets/*.csv", "assets/*.json", "src/**/*.cpp", "src/**/*.h"]
    for pattern in patterns:
        for path in root.glob(pattern):
            text = path.read_text(encoding="utf-8", errors="ignore")
            chars.update(c for c in text if ord(c) > 0x7F)
    # Full-width forms the CJK texts mix with digits and punctuation.
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))
    chars.update(chr(c) for c in range(0x3000, 0x3040))
    return chars


def face_of(collection: pathlib.Path, family: str) -> TTFont:
    for font in TTCollection(str(collection)).fonts:
        names = {n.toUnicode() for n in font["name"].names if n.nameID in (1, 16)}
        if family in names:
            return font
    raise SystemExit(f"subset_fonts: no face '{family}' in {collection}")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    base, cjk = args.out / "base", args.out / "cjk"
    base.mkdir(parents=True, exist_ok=True)
    cjk.mkdir(parents=True, exist_ok=True)
    for name, (source,) in LATIN.items():
        shutil.copyfile(source, base / name)
    text = "".join(sorted(used_characters(args.root)))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # the atlas renders at fixed sizes and scales; hints only add weight
    for out, collection, family in CJK:
        font = face_of(CJK_DIR / collection, family)
        sub = subset.Subsetter(options)
        sub.populate(text=text)
        sub.subset(font)
        font.save(str(cjk / out))
    print(f"subset_fonts: {len(text)} characters; CJK faces in {cjk}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
