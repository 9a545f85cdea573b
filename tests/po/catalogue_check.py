#!/usr/bin/env python3
"""Checks Parrotine's message catalogues: the committed template is the one
the sources make, and every language in po/LINGUAS has a catalogue that
msgfmt --check passes, translates every message without fuzzy entries,
keeps each message's % conversions, and gives every menu entry, button and
label of one window a mnemonic of its own.

Usage: catalogue_check.py PO_FOLDER FRESH_TEMPLATE
"""
import re
import subprocess
import sys
from pathlib import Path

# What one window or menu shows at once. A letter after & may serve only one
# of them; the toolkit's own entries count as much as Parrotine's.
WINDOWS = {
    "main window": ["Input Text:", "# of Words:", "Generate", "About", "All characters",
                    "Output Text:"],
    "input box's menu": ["&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "&Delete",
                         "Select &All", "Open Text File\u2026"],
    "output box's menu": ["Cu&t", "&Copy", "&Paste", "&Delete", "Select &All",
                          "Save Output As\u2026"],
    "About box (Windows)": ["License", "Developers", "&OK"],
    "question box (Windows)": ["&Yes", "&No"],
    "message box (Windows)": ["OK", "Cancel"],
    "box of several messages (Windows)": ["&Details", "&Copy", "&Save", "OK"],
}

CONVERSION = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t|L)?[diouxXeEfgGcspn])")


ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unquote(line):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), line.strip()[1:-1])


def read_po(path):
    """The entries of a catalogue, obsolete ones left out: dicts of msgctxt,
    msgid, msgid_plural, msgstr (a list, one text per plural form) and flags."""
    entries = []
    entry, field = {"flags": set(), "msgstr": []}, None
    for raw in Path(path).read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line or line.startswith("#~"):
            continue
        # A comment or a new msgctxt or msgid after a msgstr starts the next.
        if entry["msgstr"] and (line.startswith("#") or line.startswith("msgctxt ")
                                or line.startswith("msgid ")):
            entries.append(entry)
            entry, field = {"flags": set(), "msgstr": []}, None
        if line.startswith("#,"):
            entry["flags"].update(flag.strip() for flag in line[2:].split(","))
        elif line.startswith("#"):
            continue
        elif line.startswith('"'):
            if field[0] == "msgstr":
                entry["msgstr"][field[1]] += unquote(line)
            else:
                entry[field[0]] += unquote(line)
        else:
            keyword, _, rest = line.partition(" ")
            plural = re.fullmatch(r"msgstr\[(\d+)\]", keyword)
            if keyword == "msgstr" or plural:
                index = int(plural.group(1)) if plural else 0
                entry["msgstr"] += [""] * (index + 1 - len(entry["msgstr"]))
                entry["msgstr"][index] = unquote(rest)
                field = ("msgstr", index)
            else:
                entry[keyword] = unquote(rest)
                field = (keyword,)
    if entry["msgstr"]:
        entries.append(entry)
    return entries


def without_dates(path):
    return [line for line in Path(path).read_text(encoding="utf-8").splitlines()
            if not line.startswith('"POT-Creation-Date:')]


def mnemonic(text):
    at = text.replace("&&", "").find("&")
    plain = text.replace("&&", "")
    return plain[at + 1].lower() if 0 <= at < len(plain) - 1 else None


def check_language(po_folder, language, template_ids):
    problems = []
    po = po_folder / f"{language}.po"
    if not po.is_file():
        return [f"{language}: po/{language}.po is missing"]
    result = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(po)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        problems.append(f"{language}: msgfmt --check fails:\n{result.stderr}")
    entries = [e for e in read_po(po) if e["msgid"]]
    translated = {}
    for entry in entries:
        key = (entry.get("msgctxt"), entry["msgid"])
        if "fuzzy" in entry["flags"]:
            problems.append(f"{language}: fuzzy: {entry['msgid']!r}")
        elif not entry["msgstr"] or not all(entry["msgstr"]):
            problems.append(f"{language}: untranslated: {entry['msgid']!r}")
        else:
            translated[key] = entry
        for index, text in enumerate(entry["msgstr"]):
            source = entry["msgid"] if index == 0 and "msgid_plural" not in entry else \
                entry.get("msgid_plural", entry["msgid"])
            if text and CONVERSION.findall(text) != CONVERSION.findall(source):
                problems.append(f"{language}: the % conversions of {text!r} are not those of "
                                f"{source!r}")
            if text and ("&" in source.replace("&&", "")) != ("&" in text.replace("&&", "")):
                problems.append(f"{language}: {text!r} must have a mnemonic exactly when "
                                f"{source!r} has")
    for key in sorted(template_ids - set(translated), key=str):
        if not any(p.endswith(repr(key[1])) for p in problems):
            problems.append(f"{language}: not in the catalogue: {key[1]!r}")
    for window, ids in WINDOWS.items():
        letters = {}
        for msgid in ids:
            entry = translated.get((None, msgid))
            letter = mnemonic(entry["msgstr"][0]) if entry else None
            if letter:
                letters.setdefault(letter, []).append(entry["msgstr"][0])
        for letter, texts in letters.items():
            if len(texts) > 1:
                problems.append(f"{language}: in the {window} {' and '.join(map(repr, texts))} "
                                f"share the mnemonic {letter!r}")
    return problems


def main():
    po_folder, fresh_template = Path(sys.argv[1]), Path(sys.argv[2])
    problems = []
    committed = po_folder / "parrotine.pot"
    if without_dates(committed) != without_dates(fresh_template):
        problems.append("po/parrotine.pot is not the template the sources make: run "
                        "cmake --build <build folder> --target update-pot and commit it")
    template_ids = {(e.get("msgctxt"), e["msgid"]) for e in read_po(fresh_template) if e["msgid"]}
    for window, ids in WINDOWS.items():
        for msgid in ids:
            if (None, msgid) not in template_ids:
                problems.append(f"the {window}'s {msgid!r} is not in the template")
    languages = [word for line in (po_folder / "LINGUAS").read_text().splitlines()
                 if not line.startswith("#") for word in line.split()]
    for language in languages:
        problems += check_language(po_folder, language, template_ids)
    for problem in problems:
        print(problem)
    print(f"{len(languages)} languages, {len(template_ids)} messages: "
          f"{'ok' if not problems else f'{len(problems)} problems'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
