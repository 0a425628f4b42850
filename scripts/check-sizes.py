#!/usr/bin/env python3
"""Lists the files of product code over 600 lines and the functions over 60 lines.

Without arguments it reads every folder of product code (PRODUCT); arguments name other folders.

A function is a body opened by "{" right after a parameter list, at the level of a namespace, a class
or a struct; its length counts from the line of its name to the line of its closing brace. Exits 1
when anything is listed."""
import os
import re
import sys

MAX_FILE, MAX_FUNCTION = 600, 60
# The folders of product code: what is built into the programs, libraries, plug-ins and the package.
# Tests and benchmarks are left out.
PRODUCT = ['engine', 'simulator', 'converters', 'drivers', 'plugins', 'tools', 'packaging', 'resources', 'demo']


def strip(text):
    # Comments, strings and character literals blanked out, lines kept.
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', lambda m: '""' + '\n' * m.group(0).count('\n'), text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    return text


def functions(text):
    """Yields (name, first line, last line) of each function body."""
    scopes = []  # per open brace: 'scope' (namespace, class ...), 'function' or 'block'
    head_start = 0  # offset where the text before the next brace began
    line_of = lambda offset: text.count('\n', 0, offset) + 1
    opened = []
    for i, c in enumerate(text):
        if c in ';':
            if not scopes or scopes[-1] == 'scope':
                head_start = i + 1
        elif c == '{':
            head = text[head_start:i]
            inside = not scopes or scopes[-1] == 'scope'
            kind = 'block'
            if inside:
                flat = ' '.join(head.split())
                if re.search(r'\b(namespace|class|struct|union|enum)\b[^()]*$', flat) or flat.startswith('extern'):
                    kind = 'scope'
                elif re.search(r'\)\s*(const|noexcept|override|final|->\s*[\w:<>,\s*&]+|\s)*(:.*)?$', flat) and '=' not in flat.split('(')[0]:
                    kind = 'function'
                if kind == 'function' and re.search(r'\)\s*:', flat) and re.search(r'\w$', flat):
                    kind = 'init'  # a member's braced initialiser in a constructor's list
            scopes.append(kind)
            # An access label before the name is not part of the function.
            label = re.match(r'\s*(?:(?:public|private|protected)\s*:\s*)*', head)
            first = head_start + label.end()
            opened.append((kind, first, head))
            if kind == 'scope':
                head_start = i + 1
        elif c == '}':
            if not scopes:
                continue
            kind = scopes.pop()
            _, first, head = opened.pop()
            if kind == 'function':
                name = re.findall(r'([~\w:]+)\s*\(', head)
                yield (name[0] if name else '?', line_of(first), line_of(i))
            if kind != 'init' and (not scopes or scopes[-1] == 'scope'):
                head_start = i + 1


def main(roots):
    found = False
    for root in roots:
        for folder, _, names in os.walk(root):
            for name in sorted(names):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                raw = open(path, encoding='utf-8', errors='replace').read()
                lines = raw.count('\n')
                if lines > MAX_FILE:
                    print(f'{path}: {lines} lines (at most {MAX_FILE})')
                    found = True
                for fn, first, last in functions(strip(raw)):
                    if last - first + 1 > MAX_FUNCTION:
                        print(f'{path}:{first}: {fn} is {last - first + 1} lines (at most {MAX_FUNCTION})')
                        found = True
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:] or PRODUCT))
