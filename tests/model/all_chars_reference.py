#!/usr/bin/env python3
"""Checks Parrotine's "All characters" mode against an independent reading of
its rules, as reference_generator.py does for the byte model.

Writes a few hundred random Generate commands in that mode, runs the driver
given as the first argument on them (with --all-characters), and compares
every output with the one computed here. The rules, read from the Unicode
Character Database through Python's unicodedata and Scripts.txt:
the box's text as code points, every line break (LF, CR, CR LF, U+2028,
U+2029) one LF; NFC; control characters (Cc) other than LF skipped; LF
learned as a space; counts and draws as in the byte model, followers in
ascending code point order; a word completed by a drawn space or by a
character of the Han, Hiragana or Katakana script.
"""
import os
import random
import subprocess
import sys
import unicodedata

from reference_generator import LIMIT, Reference, random_commands

SCRIPTS = os.environ.get("PARROTINE_UCD_DIR", "/usr/share/unicode") + "/Scripts.txt"
BREAKS = ("\r\n", "\r", "\u2028", "\u2029")


def word_script_characters():
    characters = set()
    with open(SCRIPTS, encoding="utf-8") as lines:
        for line in lines:
            fields = line.split("#")[0].split(";")
            if len(fields) == 2 and fields[1].strip() in ("Han", "Hiragana", "Katakana"):
                first, _, last = fields[0].strip().partition("..")
                characters.update(range(int(first, 16), int(last or first, 16) + 1))
    return characters


WORD_ENDING = word_script_characters()


def symbol(c):
    if c == "\n":
        return " "
    if unicodedata.category(c) in ("Cc", "Cs"):
        return None
    return c


def as_read(text):
    """The box's text as the model reads it: line breaks folded, NFC."""
    for ending in BREAKS:
        text = text.replace(ending, "\n")
    return unicodedata.normalize("NFC", text)


class AllCharactersReference(Reference):
    def command_text(self, text, words):
        """The output as a str for the box's text, or None for a failure."""
        text = as_read(text)
        first = next((i for i, c in enumerate(text) if symbol(c) is not None), None)
        if first is None:
            return None
        text = text[first:]
        tri, pair = {}, {}
        prior, last = " ", symbol(text[0])
        for c in text[1:]:
            s = symbol(c)
            if s is None:
                continue
            tri.setdefault((prior, last), {})
            tri[(prior, last)][s] = tri[(prior, last)].get(s, 0) + 1
            pair[(prior, last)] = pair.get((prior, last), 0) + 1
            prior, last = last, s

        def draw(prior, last):
            n = pair.get((prior, last), 0)
            if n == 0:
                return "@"
            if n <= 32768:
                r = self.next_random() % n
            else:
                high = self.next_random()
                r = (high * 32768 + self.next_random()) % n
            total = 0
            for s in sorted(tri[(prior, last)]):  # ascending code points
                total += tri[(prior, last)][s]
                if r < total:
                    return s
            return "*"

        out = [text[0]]
        prior, last = " ", symbol(text[0])
        out.append(draw(prior, last))
        if words < 1:
            return "".join(out)
        count = done = 0
        while True:
            c = draw(prior, last)
            out.append(c)
            prior, last = last, symbol(c)
            done += c == " " or ord(c) in WORD_ENDING
            count += 1
            if count > LIMIT:
                return None
            if done >= words:
                return "".join(out)


PIECES = ["the ", "parrot ", "caf\u00e9 ", "cafe\u0301 ", "\u00fcber ", "Gr\u00f6\u00dfe ", "don\u2019t ",
          "\u2014", "\u043f\u043e\u043f\u0443\u0433\u0430\u0439 ", "\u03c0\u03b1\u03c0\u03b1\u03b3\u03ac\u03bb\u03bf\u03c2 ",
          "\u9e1a\u9d61", "\u8bf4", "\u4f60\u597d", "\u3053\u3093\u306b\u3061\u306f", "\u30aa\u30a6\u30e0",
          "\U0001F99C ", "\U00020000", "\u3002", "\n", "\r\n", "\r", "\u2028", "\u2029", "\t", "\x7f",
          "\x85", "\u00a0", "a\u0308", "\u1100\u1161"]


def random_sample(rng):
    kind = rng.randrange(5)
    if kind == 0:  # pieces of every script, many candidates per state
        return "".join(rng.choice(PIECES) for _ in range(rng.randrange(1, 200)))
    if kind == 1:  # few characters, deep rows
        return "".join(rng.choice("ab \u00e9\u4f60\n") for _ in range(rng.randrange(1, 300)))
    if kind == 2:  # any assigned code points, controls among them
        points = (rng.choice([rng.randrange(0, 0x250), rng.randrange(0x250, 0xD800),
                              rng.randrange(0xE000, 0x30000)]) for _ in range(rng.randrange(0, 300)))
        # Left out: what this Python's Unicode does not know, which the
        # system's normaliser may know better.
        return "".join(c for c in map(chr, points) if unicodedata.category(c) != "Cn")
    if kind == 3:  # leading characters that are skipped
        return "\t\r\x85" + "ab ac ab ad \u00e9t\u00e9 " * rng.randrange(1, 20)
    return "".join(chr(rng.randrange(32, 127)) for _ in range(rng.randrange(1, 2000)))


def main():
    commands = random_commands(random.Random(2801), random_sample)
    # A row past 32768 in a script other than ASCII.
    commands.append(("\u4f60\u597d\u4f60\u5417 " * 20000 + "\u4f60\u5979 " * 20000, 30))

    request = "".join(f"{words} {sample.encode('utf-8', 'surrogatepass').hex()}\n"
                      for sample, words in commands)
    answer = subprocess.run([sys.argv[1], "--all-characters"], input=request, capture_output=True,
                            text=True, check=True).stdout.splitlines()
    reference = AllCharactersReference()
    mismatches = 0
    for (sample, words), line in zip(commands, answer, strict=True):
        expected = reference.command_text(sample, words)
        wanted = "fail" if expected is None else "ok " + expected.encode().hex()
        if line != wanted:
            mismatches += 1
            if mismatches <= 3:
                print(f"mismatch for {words} words of {sample[:40]!r}:\n  got  {line[:80]}\n  want {wanted[:80]}")
    failures = sum(1 for line in answer if line == "fail")
    print(f"{len(commands)} commands compared, {failures} of them failures, {mismatches} mismatches")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
