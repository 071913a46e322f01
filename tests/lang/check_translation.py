#!/usr/bin/env python3
"""Holds a translation file against the texts the game shows.

    check_translation.py SRC_DIR WEB_DIR LANG_FILE

The texts are the English ones the code looks up (Tr("...") and TrKey("...")
under SRC_DIR and in the picture generator beside it, ../tools/picgen, which
draws the board and the squares' cards; tr('...') in the page's script and in
the scripts under SRC_DIR the game's page takes in, such as its panel; and the
page's own words in index.html). Lists every text the file lacks or leaves untranslated, every
entry no text has any more, every entry whose values (%1..%9) differ from its
English text's, and what the font cannot draw; fails when there is any.
"""
import html.parser
import pathlib
import re
import sys

# A C string literal right after the lookup's name; adjacent literals joined.
CALL = re.compile(r'\b(?:Tr|TrKey)\(\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
JS_CALL = re.compile(r"\btr\(\s*'((?:[^'\\\n]|\\.)*)'")
PLACEHOLDER = re.compile(r'%[1-9]')
# Where the screen shows a text: a literal handed straight to one of these,
# not through the lookup, is a text no translation can reach.
SHOWN = re.compile(r'\b(?:ShowMessageLines|SetMessageLines|SetMessageLine|ShowPrompt|RunMenu|ChooseProperty|'
                   r'SelectProperty|EnterName|EnterAmount|OutTextXY|Centred|Text|Say|AskOnPage|NoteOnPage|'
                   r'ConsoleWriteLine|Tell|EntryWords)\s*\(|\b(?:menuItems|kinds|messageLines)\[\w+\]\s*=|'
                   r'\bchoices\.push_back\(|\bchoices\s*=\s*\{')

# Code page 850 from 128 on: what the font draws besides ASCII.
CP850 = bytes(range(128, 256)).decode('cp850')


def unescape(s):
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), s)


def code_texts(src):
    texts = {}
    for path in sorted(pathlib.Path(src).rglob('*')):
        if path.suffix not in ('.cpp', '.h') or path.name == 'translation.h':
            continue
        text = path.read_text(encoding='utf-8')
        for m in CALL.finditer(text):
            english = ''.join(unescape(l) for l in LITERAL.findall(m.group(1)))
            line = text.count('\n', 0, m.start()) + 1
            texts.setdefault(english, f'{path.relative_to(src)}:{line}')
    return texts


# Key caps, arrows and the keys' own names are no words to translate.
KEY_NAMES = re.compile(r'[\W\d_]*|F\d+|Esc|Tab|Enter|Space|Alt\+Enter')


class PageWords(html.parser.HTMLParser):
    """The words of index.html a player sees or hears: text and labels."""

    def __init__(self):
        super().__init__()
        self.words = []
        self.skip = 0

    def handle_starttag(self, tag, attrs):
        if tag in ('script', 'style'):
            self.skip += 1
        for name, value in attrs:
            if name in ('aria-label', 'title') and value and not KEY_NAMES.fullmatch(value):
                self.words.append(value)

    def handle_endtag(self, tag):
        if tag in ('script', 'style'):
            self.skip -= 1

    def handle_data(self, data):
        words = ' '.join(data.split())
        if not self.skip and words and not KEY_NAMES.fullmatch(words):
            self.words.append(words)


def not_looked_up(src):
    """Literals of two letters or more shown without the lookup, by place."""
    found = []
    for path in sorted(pathlib.Path(src).rglob('*.cpp')):
        for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
            code = line.split('//')[0]
            if not SHOWN.search(code):
                continue
            for m in LITERAL.finditer(code):
                if re.search(r'\b(?:Tr|TrKey)\(\s*$', code[:m.start()]) or len(re.findall(r'[A-Za-z]', m.group(1))) < 2:
                    continue
                found.append(f'not looked up: "{unescape(m.group(1))}" ({path.relative_to(src)}:{number})')
    return found


def script_texts(path, where, texts):
    script = path.read_text(encoding='utf-8')
    for m in JS_CALL.finditer(script):
        texts.setdefault(unescape(m.group(1)), '%s:%d' % (where, script.count('\n', 0, m.start()) + 1))


def page_texts(web, src):
    """The page's words by place, each place starting with web/."""
    texts = {}
    parser = PageWords()
    parser.feed((pathlib.Path(web) / 'index.html').read_text(encoding='utf-8'))
    for w in parser.words:
        texts.setdefault(w, 'web/index.html')
    script_texts(pathlib.Path(web) / 'page.js', 'web/page.js', texts)
    for path in sorted(pathlib.Path(src).rglob('*.js')):
        script_texts(path, 'web/' + str(path.relative_to(src)), texts)
    return texts


def translation(path):
    entries, faults, english = {}, [], None
    for number, line in enumerate(pathlib.Path(path).read_text(encoding='utf-8').splitlines(), 1):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        m = re.fullmatch(r'(msgid|msgstr)\s+"((?:[^"\\]|\\.)*)"', line)
        if not m:
            faults.append(f'line {number}: neither msgid "..." nor msgstr "..."')
        elif m.group(1) == 'msgid':
            if english is not None:
                faults.append(f'line {number}: the entry before has no translation line')
            english = unescape(m.group(2))
        elif english is None:
            faults.append(f'line {number}: a translation without its English text')
        else:
            if english in entries:
                faults.append(f'line {number}: "{english}" translated twice')
            entries[english] = unescape(m.group(2))
            english = None
    return entries, faults


def main(src, web, lang_file):
    wanted = code_texts(src)
    for english, where in code_texts(pathlib.Path(src) / '..' / 'tools' / 'picgen').items():
        wanted.setdefault(english, 'tools/picgen/' + where)
    wanted.update(page_texts(web, src))
    entries, problems = translation(lang_file)
    problems += not_looked_up(src)
    for english, where in sorted(wanted.items(), key=lambda kv: kv[1]):
        if not entries.get(english):
            problems.append(f'missing: "{english}" ({where})')
    for english, text in sorted(entries.items()):
        if english not in wanted:
            problems.append(f'stale: "{english}" is shown nowhere any more')
        elif text and sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(english)):
            problems.append(f'values differ: "{english}" -> "{text}"')
        if wanted.get(english, '').startswith('web/'):
            continue  # the page draws with the browser's fonts
        lacks = sorted({c for c in text if ord(c) > 126 and c not in CP850})
        if lacks:
            problems.append(f'the font lacks {"".join(lacks)}: "{text}"')
    for p in problems:
        print(f'{lang_file}: {p}')
    print(f'{lang_file}: {len(wanted)} texts, {len(problems)} problems')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
