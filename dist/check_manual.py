#!/usr/bin/env python3
"""Fails when the manual page and the README or `halves --help` tell different things.

`check_manual.py HALVES README.md halves.6` compares the options, the trace kinds, the input
events, the button names and the preference names, each way round.
"""
import re
import subprocess
import sys


def sections(text, heading):
    """Splits text into {title: body} at lines that match heading (a regex with one group)."""
    parts, title = {}, None
    for line in text.splitlines():
        match = re.match(heading, line)
        if match:
            title = match.group(1).strip().strip('"')
            parts[title] = []
        elif title is not None:
            parts[title].append(line)
    return parts


def table_first_cells(lines):
    cells = []
    for line in lines:
        if line.startswith("|") and not line.startswith("|---"):
            cells.append(line.split("|")[1].strip())
    return cells[1:]  # the header row


def roff_text(line):
    line = re.sub(r"^\.(B|I|BI|BR|IR|RB|RI|IB)\s+", "", line)
    line = re.sub(r"\\f[BIRP]", "", line).replace("\\-", "-").replace('"', " ")
    return line


def roff_tags(lines, bold_only=False):
    """The tag lines of .TP entries, as plain text."""
    tags = []
    for previous, line in zip(lines, lines[1:]):
        if previous.strip() == ".TP" and (not bold_only or line.startswith(".B")):
            tags.append(roff_text(line))
    return tags


def compare(what, readme, manual, problems):
    for name in sorted(readme - manual):
        problems.append(f"{what} {name!r} is in the README but not in the manual")
    for name in sorted(manual - readme):
        problems.append(f"{what} {name!r} is in the manual but not in the README")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: check_manual.py HALVES README.md halves.6")
    binary, readme_path, manual_path = sys.argv[1:]
    help_text = subprocess.run([binary, "--help"], capture_output=True, text=True,
                               check=True).stdout
    readme = sections(open(readme_path, encoding="utf-8").read(), r"^#+\s+(.*)$")
    manual_lines = open(manual_path, encoding="utf-8").read().splitlines()
    manual = sections("\n".join(manual_lines), r"^\.SH\s+(.*)$")
    problems = []

    flag = re.compile(r"--[a-z][a-z-]*")
    help_flags = set(re.findall(r"^\s*(--[a-z][a-z-]*)", help_text, re.M))
    readme_flags = set(flag.findall(" ".join(table_first_cells(readme["Command line"]))))
    manual_flags = {flag.match(tag).group(0) for tag in roff_tags(manual["OPTIONS"])
                    if flag.match(tag)}
    compare("option", readme_flags, manual_flags, problems)
    for name in sorted(help_flags - manual_flags):
        problems.append(f"option {name!r} is in --help but not in the manual")
    for name in sorted(manual_flags - help_flags):
        problems.append(f"option {name!r} is in the manual but not in --help")

    def first_words(cells):
        return {re.sub(r"[`\\]", "", cell).split()[0] for cell in cells if cell}

    def tag_words(tags):
        return {tag.split()[0] for tag in tags if tag.split()}

    compare("trace kind", first_words(table_first_cells(readme["Trace lines"])),
            tag_words(roff_tags(manual["TRACE"])), problems)
    events = readme["Input scripts"]
    split = next(i for i, line in enumerate(events) if line.startswith("The names"))
    compare("input event", first_words(table_first_cells(events[:split])),
            tag_words(roff_tags(manual["INPUT SCRIPTS"], bold_only=True)), problems)

    button = re.compile(r"\b[A-Z][A-Za-z]*(?:Button|Area)\b")
    compare("button", set(button.findall("\n".join(events[split:]))),
            set(button.findall("\n".join(manual["INPUT SCRIPTS"]))), problems)

    readme_prefs = {m.group(1) for line in readme["Preferences"]
                    for m in [re.match(r"^ {4}(\w+) = ", line)] if m}
    files = "\n".join(manual["FILES"])
    for name in sorted(readme_prefs):
        if not re.search(rf"^\.BR? {name}\b", files, re.M):
            problems.append(f"preference {name!r} is in the README but not in the manual")

    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
