#!/usr/bin/env python3
"""Writes the samples of the generate and drop journeys and what a journey
expects of each on a desktop, into the folder FOLDER:

  samples.py FOLDER WORDS PRESSES ENCODING "KEPT BREAKS" SAMPLE...

For each SAMPLE: SAMPLE.txt, its text as UTF-8 for the clipboard;
SAMPLE.pasted, the bytes the text box gives back once it is pasted, where
the line breaks not named in KEPT BREAKS (crlf, cr, u2028, u2029) arrive
as line feeds; SAMPLE.expected, the reference generator's outputs for
PRESSES presses of Generate with WORDS words, one a line in hex, for the
sample as the model reads it: every line break a line feed, in ENCODING
(the one in which the program hands the text over), without the characters
that encoding lacks.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "model"))
from reference_generator import Reference  # noqa: E402

LINES = [
    "The parrot sat on the perch and said the words it had heard that morning.",
    "It said them again, and then again, until the words were not quite the words",
    "it had heard: the parrot had made them its own.",
    "one", "two", "three", "four", "one", "two", "three",
]
BREAKS = {"crlf": "\r\n", "cr": "\r", "u2028": "\u2028", "u2029": "\u2029"}
SAMPLES = {
    "ascii": "".join(line + "\n" for line in LINES),
    # Every kind of line break in turn.
    "line-breaks": "".join(line + list(BREAKS.values())[i % len(BREAKS)]
                           for i, line in enumerate(LINES)),
    # Characters of Windows code page 1252 (é, ü, curly quotes).
    "cp1252": "Caf\u00e9 \u00fcber alles, said the parrot, \u201cna\u00efve\u201d and \u2018quite\u2019 sure.\n"
              "The caf\u00e9 was \u00fcber full; the parrot said \u201cagain\u201d and again.\n",
    # CJK characters, outside that code page.
    "cjk": "The parrot \u9e1a\u9d61 said \u4f60\u597d to the cat and the cat said \u3053\u3093\u306b\u3061\u306f.\n"
           "Then the parrot said it again, \u4f60\u597d, and the cat went to sleep.\n",
    # A few lines as a file holds them, characters of code page 1252 and
    # outside it among them: the drop journey's file.
    "file": "A parrot in Z\u00fcrich said \u201cgr\u00fcezi\u201d to the caf\u00e9\u2019s cat,\n"
            "and the cat, na\u00efve, said nothing at all.\n"
            "The parrot said it again, gr\u00fcezi and \u4f60\u597d, and the cat said nothing.\n"
            "Then the parrot sat on its perch and said the words it had heard.\n",
}
TOO_LITTLE = b"Generated output invalid.  Are you sure you have enough input text?"


def main(folder, words, presses, encoding, kept, *names):
    folder, words, presses = pathlib.Path(folder), int(words), int(presses)
    for name in names:
        text = pasted = read = SAMPLES[name]
        for kind, ending in BREAKS.items():  # CR LF before its CR
            read = read.replace(ending, "\n")
            if kind not in kept.split():
                pasted = pasted.replace(ending, "\n")
        (folder / f"{name}.txt").write_bytes(text.encode())
        (folder / f"{name}.pasted").write_bytes(pasted.encode())
        sample = read.encode(encoding, errors="ignore")
        # A fresh start of the program: the random source from its seed.
        reference = Reference()
        with open(folder / f"{name}.expected", "w") as expected:
            for _ in range(presses):
                output = reference.command(sample, words)
                print((TOO_LITTLE if output is None else output).hex(), file=expected)


if __name__ == "__main__":
    main(*sys.argv[1:])
