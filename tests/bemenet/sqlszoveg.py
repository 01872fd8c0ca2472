#!/usr/bin/env python3
"""Finds statement texts built from values that are not constants.

A statement text is a string literal that reads like SQL (select ... from,
insert into, update ... set, delete from, call, where, values ...). Within the
C++ expression that holds it (up to the end of the statement), every piece
joined to it with `+` or put in with `.arg(...)` must be one of:
  - a string or character literal, or QStringLiteral/QLatin1String/QLatin1Char
    of one;
  - the kit's quoting: db::literal(...), db::quoted(...), db::identifier(...);
  - a number: QString::number(...), a numeric literal;
  - a name on the allow-list (names the program itself owns: table names,
    column constants, statement pieces built from constants), given as
    `file-glob name` lines, or `* name` for every file.
Values go in as bound parameters (":name") instead.

Prints `file:line: piece` for each finding and exits 1 when there is any.
Usage: sqlszoveg.py <source root> <allow-list>
"""
import fnmatch
import os
import re
import sys

SQL = re.compile(r'(?i)\b(select\b.*\bfrom\b|insert\s+into\b|update\s+\w+.*\bset\b|delete\s+from\b|\bcall\s+\w+|'
                 r'\bwhere\b|\bvalues\s*\(|\border\s+by\b|\band\s+\w+\s*(=|like|in)\b|\blike\b|\bin\s*\()')
STRING = r'(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"'
SAFE_CALL = re.compile(r'^(?:db::)?(?:literal|quoted|identifier)\s*\(|^QString::number\s*\(|^(?:QStringLiteral|QLatin1String|QLatin1StringView|QLatin1Char|QChar|QStringView|u"|")')
NUMBER = re.compile(r'^[-+]?\d')


def strip_comments(src):
    out, i, n = [], 0, len(src)
    while i < n:
        if src.startswith('//', i):
            j = src.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif src.startswith('/*', i):
            j = src.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', src[i:j]))
            i = j
        elif src[i] == '"' or (src[i] == 'R' and src.startswith('R"', i)):
            if src.startswith('R"', i):
                m = re.match(r'R"([^(\s]*)\(', src[i:])
                end = src.find(')' + m.group(1) + '"', i)
                j = n if end < 0 else end + len(m.group(1)) + 2
            else:
                m = re.match(STRING, src[i:])
                j = i + (len(m.group(0)) if m else 1)
            out.append(src[i:j])
            i = j
        elif src[i] == "'":
            m = re.match(r"'(?:\\.|[^'\\\n])*'", src[i:])
            j = i + (len(m.group(0)) if m else 1)
            out.append(src[i:j])
            i = j
        else:
            out.append(src[i])
            i += 1
    return ''.join(out)


def statement_bounds(src, pos):
    """The C++ statement around pos: from the last ; { or } before it to the
    first ; or { after it outside parentheses."""
    start = max(src.rfind(';', 0, pos), src.rfind('{', 0, pos), src.rfind('}', 0, pos)) + 1
    depth = 0
    i = start
    while i < len(src):
        c = src[i]
        if c == '"':
            m = re.match(STRING, src[i:])
            i += len(m.group(0)) if m else 1
            continue
        if c == "'":
            m = re.match(r"'(?:\\.|[^'\\\n])*'", src[i:])
            i += len(m.group(0)) if m else 1
            continue
        if c in '([':
            depth += 1
        elif c in ')]':
            depth -= 1
        elif c == ';' and depth <= 0:
            return start, i
        elif c == '{' and depth <= 0 and i > pos:
            return start, i
        i += 1
    return start, i


def operand_after(expr, i):
    """The operand that starts at expr[i]: a name with calls/members, a literal, or a call."""
    j = i
    n = len(expr)
    while j < n and expr[j].isspace():
        j += 1
    k = j
    if k < n and expr[k] == '"':
        m = re.match(STRING, expr[k:])
        return expr[k:k + len(m.group(0))] if m else expr[k]
    depth = 0
    while k < n:
        c = expr[k]
        if c in '([':
            depth += 1
        elif c in ')]':
            if depth == 0:
                break
            depth -= 1
        elif c == ':' and expr.startswith('::', k):
            k += 2
            continue
        elif depth == 0 and (c in '+,;?:' or (c == ' ' and not re.match(r'\s*(\.|->|::|\(|\[)', expr[k:]))):
            break
        elif c == '"' :
            m = re.match(STRING, expr[k:])
            k += len(m.group(0)) if m else 1
            continue
        k += 1
    return expr[j:k].strip()


def safe(piece, allowed):
    p = piece.strip()
    while p.startswith('(') and p.endswith(')'):
        p = p[1:-1].strip()
    if not p:
        return True
    if re.fullmatch(STRING, p) or re.fullmatch(r"'(?:\\.|[^'\\])*'", p):
        return True
    if NUMBER.match(p):
        return True
    if SAFE_CALL.match(p):
        # a literal wrapper must wrap a literal
        m = re.match(r'^(QStringLiteral|QLatin1String|QLatin1StringView|QLatin1Char|QChar)\s*\((.*)\)$', p, re.S)
        if m:
            return safe(m.group(2), allowed)
        return True
    head = re.match(r'[A-Za-z_][\w:]*(?:(?:\.|->)[A-Za-z_]\w*)*', p)
    name = head.group(0) if head else p
    return name in allowed or p in allowed


def load_allow(path):
    rules = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            glob, name = line.split(None, 1)
            rules.append((glob, name.strip()))
    return rules


def main():
    root, allow_path = sys.argv[1], sys.argv[2]
    rules = load_allow(allow_path)
    findings = 0
    for dirpath, _, files in os.walk(os.path.join(root, 'src')):
        for fn in sorted(files):
            if not fn.endswith('.cpp'):
                continue
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, root)
            allowed = {name for glob, name in rules if glob == '*' or fnmatch.fnmatch(rel, glob)}
            with open(path, encoding='utf-8') as f:
                src = strip_comments(f.read())
            seen = set()
            for m in re.finditer(STRING, src):
                if not SQL.search(m.group(0)):
                    continue
                start, end = statement_bounds(src, m.start())
                if (start, end) in seen:
                    continue
                seen.add((start, end))
                expr = src[start:end]
                pieces = []
                for pm in re.finditer(r'(?<![+=<>!])\+(?![+=])', expr):
                    pieces.append((pm.end(), operand_after(expr, pm.end())))
                    # the operand before a + too
                for am in re.finditer(r'\.arg\s*\(', expr):
                    depth, k = 1, am.end()
                    argstart = k
                    while k < len(expr) and depth:
                        if expr[k] in '([':
                            depth += 1
                        elif expr[k] in ')]':
                            depth -= 1
                        elif expr[k] == ',' and depth == 1:
                            pieces.append((argstart, expr[argstart:k]))
                            argstart = k + 1
                        k += 1
                    pieces.append((argstart, expr[argstart:k - 1]))
                # operands before a "+": the first piece of a join
                for pm in re.finditer(r'([A-Za-z_][\w:.>\-]*(?:\([^()]*\))?)\s*\+(?![+=])', expr):
                    pieces.append((pm.start(), pm.group(1)))
                reported = set()
                for off, piece in pieces:
                    if safe(piece, allowed):
                        continue
                    line = src.count('\n', 0, start + off) + 1
                    key = (line, piece.strip())
                    if key in reported:
                        continue
                    reported.add(key)
                    print(f'{rel}:{line}: {piece.strip()[:80]}')
                    findings += 1
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main())
