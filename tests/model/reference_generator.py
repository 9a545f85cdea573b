#!/usr/bin/env python3
"""Checks Parrotine's generator against an independent reading of its rules.

Writes a few hundred random Generate commands, runs the driver given as the
first argument on them, and compares every output with the one computed here.
"""
import random
import subprocess
import sys

LIMIT = 12000


def symbol(byte):
    if byte == 10:
        return 0
    return byte - 32 if 32 <= byte <= 126 else None


class Reference:
    def __init__(self):
        self.state = 1

    def next_random(self):
        self.state = (self.state * 214013 + 2531011) % 2**32
        return (self.state >> 16) & 0x7FFF

    @staticmethod
    def train(sample):
        """The sample from its first byte in the alphabet on, and its counts."""
        first = next((i for i, b in enumerate(sample) if symbol(b) is not None), None)
        if first is None:
            return None, {}, {}
        sample = sample[first:]
        tri, pair = {}, {}
        prior, last = 0, symbol(sample[0])
        for byte in sample[1:]:
            s = symbol(byte)
            if s is None:
                continue
            tri[(prior, last, s)] = tri.get((prior, last, s), 0) + 1
            pair[(prior, last)] = pair.get((prior, last), 0) + 1
            prior, last = last, s
        return sample, tri, pair

    def largest_row(self, sample):
        return max(self.train(sample)[2].values(), default=0)

    def command(self, sample, words):
        sample, tri, pair = self.train(sample)
        if sample is None:
            return None

        def draw(prior, last):
            n = pair.get((prior, last), 0)
            if n == 0:
                return 64
            if n <= 32768:
                r = self.next_random() % n
            else:  # 15 bits cannot cover the row: two values give 30
                high = self.next_random()
                r = (high * 32768 + self.next_random()) % n
            total = 0
            for s in range(95):
                total += tri.get((prior, last, s), 0)
                if r < total:
                    return s + 32
            return 42

        out = [sample[0]]
        prior, last = 0, symbol(sample[0])
        out.append(draw(prior, last))
        if words < 1:
            return bytes(out)
        count = done = 0
        while True:
            c = draw(prior, last)
            out.append(c)
            prior, last = last, symbol(c)
            done += c == 32
            count += 1
            if count > LIMIT:
                return None
            if done >= words:
                return bytes(out)


def random_sample(rng):
    kind = rng.randrange(5)
    if kind == 0:  # few letters, many candidates per state
        return bytes(rng.choice(b"ab c\n") for _ in range(rng.randrange(1, 300)))
    if kind == 1:  # any bytes at all
        return bytes(rng.randrange(256) for _ in range(rng.randrange(0, 400)))
    if kind == 2:  # words
        words = [b"the", b"parrot", b"said", b"hello", b"again", b"and"]
        return b" ".join(rng.choice(words) for _ in range(rng.randrange(1, 200)))
    if kind == 3:  # leading bytes outside the alphabet
        return bytes([9, 13, 200]) + b"ab ac ab ad " * rng.randrange(1, 20)
    return bytes(rng.randrange(32, 127) for _ in range(rng.randrange(1, 3000)))


def large_rows_sample(rng):
    """Words sharing their first letter, repeated until the row of (space,
    that letter) counts well past 32768 and holds several successors."""
    first = rng.randrange(97, 123)
    words = [bytes([first, rng.randrange(97, 123)]) + bytes(rng.randrange(97, 123) for _ in range(rng.randrange(0, 3)))
             for _ in range(rng.randrange(3, 7))]
    sample = [rng.choice(words) for _ in range(rng.randrange(40000, 80000))]
    return b" ".join(sample) + b" "


def random_commands(rng, random_sample):
    """300 random samples, each with a word count, some given more than once."""
    commands = []
    for _ in range(300):
        sample = random_sample(rng)
        words = rng.choice([0, 1, 2, 5, 10, 40, rng.randrange(0, 2001)])
        for _ in range(rng.choice([1, 1, 1, 3])):  # sometimes the same command again
            commands.append((sample, words))
    return commands


def main():
    commands = random_commands(random.Random(1214), random_sample)
    large = random.Random(32768)
    for _ in range(8):
        commands.append((large_rows_sample(large), large.choice([1, 50, 2000])))

    request = "".join(f"{words} {sample.hex()}\n" for sample, words in commands)
    answer = subprocess.run([sys.argv[1]], input=request, capture_output=True,
                            text=True, check=True).stdout.splitlines()
    reference = Reference()
    mismatches = 0
    for (sample, words), line in zip(commands, answer, strict=True):
        expected = reference.command(sample, words)
        wanted = "fail" if expected is None else "ok " + expected.hex()
        if line != wanted:
            mismatches += 1
            if mismatches <= 3:
                print(f"mismatch for {words} words of {sample[:40]!r}:\n  got  {line[:80]}\n  want {wanted[:80]}")
    failures = sum(1 for line in answer if line == "fail")
    large_rows = sum(1 for sample, _ in commands if reference.largest_row(sample) > 32768)
    print(f"{len(commands)} commands compared, {failures} of them failures, "
          f"{large_rows} with rows above 32768, {mismatches} mismatches")
    return 1 if mismatches or large_rows == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
