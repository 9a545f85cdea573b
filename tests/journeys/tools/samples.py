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
that encoding lacks. The samples of ALL_CHARACTERS are meant for the "All
characters" mode: their outputs are that mode's reference's, in UTF-8.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "model"))
from reference_generator import Reference  # noqa: E402
from all_chars_reference import AllCharactersReference  # noqa: E402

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
# Text in other scripts, for the "All characters" mode. The French one has
# an "é" as another system may paste it, e and a combining acute accent.
ALL_CHARACTERS = {
    "french": "L\u2019\u00e9t\u00e9, le perroquet r\u00e9p\u00e8te \u00e0 la fen\u00eatre\u00a0: "
              "\u00ab\u00a0O\u00f9 est le caf\u00e9\u00a0?\u00a0\u00bb Il dit \u00ab\u00a0d\u00e9j\u00e0\u00a0\u00bb "
              "et \u00ab\u00a0tr\u00e8s\u00a0\u00bb encore.\n"
              "Le perroquet a appris ces mots d\u2019une femme qui parlait fran\u00e7ais\u00a0; "
              "il les r\u00e9pe\u0301te cent fois par jour, et la femme rit.\n",
    "german": "Der Papagei sagt \u201eGr\u00fc\u00df Gott\u201c und \u201eGr\u00f6\u00dfe\u201c, dann schl\u00e4ft "
              "er \u00fcber dem K\u00e4fig.\nDer Papagei sagt es wieder \u2014 gr\u00fc\u00df Gott \u2014 und "
              "die Katze schl\u00e4ft \u00fcber dem Ofen.\n",
    "russian": "\u041f\u043e\u043f\u0443\u0433\u0430\u0439 \u0441\u0438\u0434\u0435\u043b \u043d\u0430 "
               "\u0436\u0451\u0440\u0434\u043e\u0447\u043a\u0435 \u0438 \u043f\u043e\u0432\u0442\u043e\u0440\u044f\u043b "
               "\u0441\u043b\u043e\u0432\u0430, \u043a\u043e\u0442\u043e\u0440\u044b\u0435 \u0443\u0441\u043b\u044b\u0448\u0430\u043b "
               "\u0443\u0442\u0440\u043e\u043c.\n\u041e\u043d \u0433\u043e\u0432\u043e\u0440\u0438\u043b \u0438\u0445 "
               "\u0441\u043d\u043e\u0432\u0430 \u0438 \u0441\u043d\u043e\u0432\u0430, \u043f\u043e\u043a\u0430 "
               "\u0441\u043b\u043e\u0432\u0430 \u043d\u0435 \u0441\u0442\u0430\u043b\u0438 \u0435\u0433\u043e "
               "\u0441\u043e\u0431\u0441\u0442\u0432\u0435\u043d\u043d\u044b\u043c\u0438.\n",
    "greek": "\u039f \u03c0\u03b1\u03c0\u03b1\u03b3\u03ac\u03bb\u03bf\u03c2 \u03ba\u03ac\u03b8\u03b5\u03c4\u03b1\u03b9 "
             "\u03c3\u03c4\u03bf \u03ba\u03bb\u03b1\u03b4\u03af \u03ba\u03b1\u03b9 \u03bb\u03ad\u03b5\u03b9 "
             "\u03c4\u03b9\u03c2 \u03bb\u03ad\u03be\u03b5\u03b9\u03c2 \u03c0\u03bf\u03c5 \u03ac\u03ba\u03bf\u03c5\u03c3\u03b5 "
             "\u03c4\u03bf \u03c0\u03c1\u03c9\u03af.\n\u039f \u03c0\u03b1\u03c0\u03b1\u03b3\u03ac\u03bb\u03bf\u03c2 "
             "\u03c4\u03b9\u03c2 \u03bb\u03ad\u03b5\u03b9 \u03be\u03b1\u03bd\u03ac \u03ba\u03b1\u03b9 "
             "\u03be\u03b1\u03bd\u03ac.\n",
    "chinese": "\u9e66\u9e49\u5750\u5728\u6816\u6728\u4e0a\uff0c\u8bf4\u7740\u5b83\u65e9\u4e0a\u542c\u5230\u7684\u8bdd\u3002"
               "\u5b83\u4e00\u904d\u53c8\u4e00\u904d\u5730\u8bf4\uff0c\u76f4\u5230\u90a3\u4e9b\u8bdd\u53d8\u6210\u4e86"
               "\u5b83\u81ea\u5df1\u7684\u8bdd\u3002\n\u732b\u5750\u5728\u7a97\u4e0a\uff0c\u542c\u7740\u9e66\u9e49"
               "\u8bf4\u8bdd\u3002\n",
    "japanese": "\u30aa\u30a6\u30e0\u306f\u6b62\u307e\u308a\u6728\u306b\u5ea7\u3063\u3066\u3001\u671d\u306b"
                "\u805e\u3044\u305f\u8a00\u8449\u3092\u8a00\u3044\u307e\u3057\u305f\u3002\u4f55\u5ea6\u3082"
                "\u4f55\u5ea6\u3082\u8a00\u3063\u3066\u3001\u305d\u306e\u8a00\u8449\u306f\u81ea\u5206\u306e"
                "\u8a00\u8449\u306b\u306a\u308a\u307e\u3057\u305f\u3002\n",
    "emoji": "The parrot \U0001F99C said hello \U0001F44B to the cat \U0001F408 and the cat said nothing \U0001F636.\n"
             "The parrot \U0001F99C said it again \U0001F44B and went to sleep \U0001F634.\n",
}
SAMPLES.update(ALL_CHARACTERS)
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
        # A fresh start of the program: the random source from its seed.
        if name in ALL_CHARACTERS:
            reference = AllCharactersReference()
            command = lambda: (lambda out: out and out.encode())(reference.command_text(read, words))
        else:
            reference = Reference()
            sample = read.encode(encoding, errors="ignore")
            command = lambda: reference.command(sample, words)
        with open(folder / f"{name}.expected", "w") as expected:
            for _ in range(presses):
                output = command()
                print((TOO_LITTLE if output is None else output).hex(), file=expected)


if __name__ == "__main__":
    main(*sys.argv[1:])
