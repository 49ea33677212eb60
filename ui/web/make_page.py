#!/usr/bin/env python3
"""Writes the page of the browser build: the template with the program's
script and the stand-in typeface put inside it, so that the one file works
opened from disk or from any server and fetches nothing."""
import argparse
import base64
import io
import pathlib

# Latin, Cyrillic and the general punctuation: the window's texts and what
# a learner types. Other characters fall back to the browser's own fonts.
UNICODES = [*range(0x20, 0x7F), *range(0xA0, 0x180), *range(0x400, 0x530),
            *range(0x2010, 0x2027), *range(0x2030, 0x203B), 0x20AC, 0x2116, 0x2122,
            0xFFFD]


def font_data(path):
    """The face cut down to UNICODES as WOFF; returns (mime type, format, bytes)."""
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        # The whole faces would make the page twice as large.
        raise SystemExit("make_page.py: fontTools is missing (Debian: python3-fonttools)")
    font = TTFont(io.BytesIO(pathlib.Path(path).read_bytes()), recalcTimestamp=False)
    options = subset.Options()
    options.flavor = "woff"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    # The browser hints glyphs itself (as the desktop's font rendering does,
    # which leaves the face's own instructions unused): they are left out.
    options.hinting = False
    options.drop_tables += ["FFTM"]
    # The same input gives the same page: no new time stamp in the face.
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff"
    font.save(out, reorderTables=True)
    return "font/woff", "woff", out.getvalue()


def face(weight, path):
    mime, fmt, data = font_data(path)
    encoded = base64.b64encode(data).decode("ascii")
    return ('@font-face { font-family: "Tarvelon Sans"; font-weight: %d; font-style: normal; '
            'src: url(data:%s;base64,%s) format("%s"); }' % (weight, mime, encoded, fmt))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--template", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--regular", required=True)
    parser.add_argument("--bold", required=True)
    parser.add_argument("--out", required=True)
    # The window as the program builds it (prerender.py), drawn before the
    # program runs.
    parser.add_argument("--prerender")
    args = parser.parse_args()
    page = pathlib.Path(args.template).read_text(encoding="utf-8")
    script = pathlib.Path(args.script).read_text(encoding="utf-8")
    # Nothing in the script may end the element it stands in.
    script = script.replace("</script", "<\\/script")
    fonts = "\n".join([face(400, args.regular), face(700, args.bold)])
    page = page.replace("/*@FONTS@*/", fonts).replace("/*@SCRIPT@*/", script)
    window = ""
    if args.prerender:
        fragment = pathlib.Path(args.prerender).read_text(encoding="utf-8")
        if fragment:
            # Inert: what is pressed or typed there before the program has
            # its own window in place would be lost.
            window = '<div id="prerender" inert>%s</div>' % fragment
    page = page.replace("<!--@PRERENDER@-->", window)
    pathlib.Path(args.out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
