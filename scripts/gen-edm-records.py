#!/usr/bin/env python3
"""Writes the records of the integrator's two ports (e-invoice and e-dispatch)
and the records they share, from one declaration:

    src/edocs/data/edm_kayitlari.kayit  ->  src/edocs/EdmOrtakKayitlari.h/.cpp
                                            src/edocs/EFaturaEDMKayitlari.h/.cpp
                                            src/edocs/EIrsaliyeEDMKayitlari.h/.cpp

Each record becomes a struct (its fields in the forms of SoapKayit.h) and its
table (`tanim()`: the fields in wire order with their wire names, flags and
namespaces), each enumeration an enum class and its names on the wire. A
record both ports have field for field is declared once, in the section
`ortak`, and named in each port's namespace by using-declarations.

The declaration, and not the integrator's published descriptions, is the
source: those (../shared/refdata/integrator-wsdl) describe a relative of the
contract the program keeps (other operations, no TRXID, other headers, none
of the e-dispatch port's records), so records generated from them would
change what goes over the wire.

Usage: gen-edm-records.py [OUTPUT_FOLDER] [--from DECLARATION]
(default: src/edocs of this tree, from its declaration). A faulty declaration
writes nothing: the fault and its line go to stderr, exit status 1.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DECLARATION = os.path.join(ROOT, "src", "edocs", "data", "edm_kayitlari.kayit")
SCRIPT = "scripts/gen-edm-records.py"
WIDTH = 120
# Continuation lines of a table line up under the macro's first argument.
INDENT = " " * len("RECORD_TABLE(")

SECTIONS = {
    "ortak": ("edm_ortak", "EdmOrtakKayitlari"),
    "edm": ("edm", "EFaturaEDMKayitlari"),
    "edm_irs": ("edm_irs", "EIrsaliyeEDMKayitlari"),
}

# Value types of the declaration: C++ type, initialiser of a required field.
VALUES = {
    "text": ("QString", ""),
    "int": ("qint32", " = 0"),
    "long": ("qint64", " = 0"),
    "bool": ("bool", " = false"),
    "double": ("double", " = 0"),
    "decimal": ("Decimal", ""),
    "date": ("QDate", ""),
    "datetime": ("QDateTime", ""),
    "bytes": ("QByteArray", ""),
    "currency": ("edm_ortak::CurrencyCodeContentType", ""),
}

FLAGS = {"@": "Nitelik", "^": "Metin", "q": "Nitelikli", "~": "Bos", "wrap": "Sarili", "all": "HerCocuk"}
NAMESPACES = {"Yok", "Servis", "Ortak", "Gib", "Xsd", "Xmime", "Para54217", "Udt"}


class DeclarationError(Exception):
    pass


class Field:
    def __init__(self, name, card, type_, flags, ns, wire, item, comment):
        self.name, self.card, self.type, self.flags = name, card, type_, flags
        self.ns, self.wire, self.item, self.comment = ns, wire, item, comment


class Section:
    def __init__(self, key):
        self.key = key
        self.namespace, self.file = SECTIONS[key]
        self.prose = []
        self.items = []  # ("enum"|"record"|"alias"|"comment", ...)


def wire_name(identifier):
    return identifier[:-1] if identifier.endswith("_") else identifier


def read_declaration(path):
    sections, current, record, pending = [], None, None, []
    owner = {}  # type name -> (section key, kind)
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            text = line.strip()
            where = f"{os.path.basename(path)}:{number}"
            if not text or text.startswith("#"):
                continue
            if text.startswith("///"):
                if current is None:
                    raise DeclarationError(f"{where}: a section's text before its section")
                current.prose.append(text[3:].strip())
                continue
            if text.startswith("//"):
                pending.append(text[2:].strip())
                continue
            words = text.split()
            head = words[0]
            if head == "section":
                if len(words) != 2 or words[1] not in SECTIONS:
                    raise DeclarationError(f"{where}: unknown section")
                current, record = Section(words[1]), None
                sections.append(current)
                continue
            if current is None:
                raise DeclarationError(f"{where}: a declaration before the first section")
            if line.startswith((" ", "\t")):
                if record is None:
                    raise DeclarationError(f"{where}: a field outside a record")
                record["fields"].append(parse_field(text, where))
                continue
            record = None
            if head == "enum":
                if len(words) < 3:
                    raise DeclarationError(f"{where}: an enumeration without values")
                current.items.append(("enum", words[1], words[2:], pending))
                owner[(current.key, words[1])] = "enum"
            elif head == "alias":
                if len(words) != 3:
                    raise DeclarationError(f"{where}: alias NAME RECORD")
                current.items.append(("alias", words[1], words[2], pending))
                owner[(current.key, words[1])] = "record"
            elif head == "record":
                m = re.fullmatch(r"record (\w+)(?: : (\w+))?((?: \w+=\w+)*)", text)
                if not m:
                    raise DeclarationError(f"{where}: record NAME [: BASE] [ns=NS] [tip=NAME]")
                options = dict(o.split("=") for o in m.group(3).split())
                if set(options) - {"ns", "tip"} or options.get("ns", "Servis") not in NAMESPACES:
                    raise DeclarationError(f"{where}: unknown option")
                record = {"name": m.group(1), "base": m.group(2), "ns": options.get("ns", "Servis"),
                          "tip": options.get("tip", m.group(1)), "fields": [], "comments": pending}
                current.items.append(("record", record))
                owner[(current.key, m.group(1))] = "record"
            else:
                raise DeclarationError(f"{where}: unknown line")
            pending = []
    return sections, owner


def parse_field(text, where):
    comment = ""
    if "//" in text:
        text, comment = text.split("//", 1)
        comment = comment.strip()
    words = text.split()
    if len(words) < 2:
        raise DeclarationError(f"{where}: NAME TYPE [flags]")
    name, type_ = words[0], words[1]
    card = ""
    if type_[0] in "?*":
        card, type_ = type_[0], type_[1:]
    flags, ns, wire, item = [], None, None, None
    for w in words[2:]:
        if w in FLAGS:
            flags.append(FLAGS[w])
        elif w.startswith("ns:") and w[3:] in NAMESPACES:
            ns = w[3:]
        elif w.startswith("wire:"):
            wire = w[5:]
        elif w.startswith("item:"):
            item = w[5:]
        else:
            raise DeclarationError(f"{where}: unknown flag {w}")
    return Field(name, card, type_, flags, ns, wire, item, comment)


def qualified(type_, section, owner, where):
    """A type's C++ name: the section's own record or enumeration, else the
    shared one of that name."""
    if type_ in VALUES:
        return VALUES[type_][0], VALUES[type_][1], "value"
    for key in (section, "ortak"):
        if (key, type_) in owner:
            return SECTIONS[key][0] + "::" + type_, "", owner[(key, type_)]
    raise DeclarationError(f"{where}: unknown type {type_}")


def member_type(field, section, owner, enums, record):
    where = f"{record['name']}.{field.name}"
    cpp, init, kind = qualified(field.type, section, owner, where)
    if field.card == "*":
        return f"std::vector<{cpp}>", ""
    if field.card == "?":
        return (f"std::optional<{cpp}>" if kind == "record" else f"Opt<{cpp}>"), ""
    if kind == "record":
        raise DeclarationError(f"{where}: a record is held optional (?) or repeated (*)")
    if kind == "enum":
        init = f" = {cpp}::{enums[field.type][0]}"
    return cpp, init


def wrap(first, parts, indent, last=""):
    """Joins `parts` with ", " after `first`, breaking lines at WIDTH."""
    lines, line = [], first
    for i, part in enumerate(parts):
        piece = part + (", " if i + 1 < len(parts) else last)
        if len(line) + len(piece.rstrip()) > WIDTH and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += piece
    lines.append(line.rstrip())
    return lines


def header_struct(record, section, owner, enums):
    out = [f"// {c}" if c else "//" for c in record["comments"]]
    base = f" : {record['base']}" if record["base"] else ""
    out.append(f"struct {record['name']}{base} {{")
    group_type, group = None, []

    def flush():
        if group:
            out.extend(wrap(f"    {group_type} ", group, "        ", ";"))
            group.clear()

    for field in record["fields"]:
        cpp, init = member_type(field, section, owner, enums, record)
        if init or field.comment:
            flush()
            comment = f" // {field.comment}" if field.comment else ""
            out.append(f"    {cpp} {field.name}{init};{comment}")
            group_type = None
            continue
        if cpp != group_type:
            flush()
            group_type = cpp
        group.append(field.name)
    flush()
    out.append("    DARVO_SOAP_KAYIT")
    out.append("};")
    return out


def table_entry(field):
    wire = field.wire or wire_name(field.name)
    args = [f"&T::{field.name}", f'S("{wire}")']
    flags = " | ".join(field.flags)
    if field.ns or field.item or flags:
        args.append(flags or "Element")
    if field.ns or field.item:
        args.append(f"Ad::{field.ns or 'Yok'}")
    if field.item:
        args.append(f'S("{field.item}")')
    return "alan(" + ", ".join(args) + ")"


def table(record):
    entries = [table_entry(f) for f in record["fields"]]
    fields = "{" + ", ".join(entries) + "}"
    if record["base"]:
        taban = f"tabanAlanlari<T, {record['base']}>()"
        fields = f"birlestir({taban}, {{" if entries else taban
    first = f"RECORD_TABLE({record['name']}, \"{record['tip']}\", {record['ns']}, "
    if record["base"] and entries:
        return wrap(first + fields, entries, INDENT, "}))")
    if record["base"]:
        return [first + fields + ")"]
    return wrap(first + "{", entries, INDENT, "})")


def notice(comment):
    return [
        f"{comment} Written by {SCRIPT} from src/edocs/data/edm_kayitlari.kayit: change the",
        f"{comment} declaration and run the script, do not edit this file.",
    ]


def write_section(section, owner, enums, shared_names):
    ns = section.namespace
    h = ["#pragma once"] + notice("//")
    if section.prose:
        h.append("//")
        h += [f"// {p}" if p else "//" for p in section.prose]
    h += ["", '#include "edocs/SoapKayit.h"' if section.key == "ortak" else '#include "edocs/EdmOrtakKayitlari.h"',
          "", "#include <QStringList>", "", "#include <optional>", "#include <vector>", "",
          f"namespace darvo::edocs::{ns} {{", "", "using soap::Opt;"]
    if section.key != "ortak":
        h.append("DARVO_EDM_ORTAK_KAYITLAR")
    h += ["", "#define DARVO_SOAP_KAYIT static const soap::KayitTanimi& tanim();"]
    section_enums = []
    previous = None
    for item in section.items:
        kind = item[0]
        # Consecutive other names of records stand together.
        if not (kind == "alias" and previous == "alias" and not item[3]):
            h.append("")
        previous = kind
        if kind == "enum":
            _, name, values, comments = item
            h += [f"// {c}" if c else "//" for c in comments]
            h += wrap(f"enum class {name} {{ ", values, "    ", " };")
            section_enums.append((name, values))
            if section.key == "ortak" and name == section_enums_last(section):
                h += ["", "// The currency code of an amount (UN/CEFACT 54217:2001). Kept as its",
                      "// three-letter text; TRY_ names the lira as the binding spells it.",
                      "struct CurrencyCodeContentType {",
                      '    QString kod = QStringLiteral("AED"); // the list\'s first value',
                      '    static CurrencyCodeContentType TRY_() { return {QStringLiteral("TRY")}; }',
                      "    bool operator==(const CurrencyCodeContentType&) const = default;", "};"]
        elif kind == "alias":
            _, name, target, comments = item
            h += [f"// {c}" if c else "//" for c in comments]
            h.append(f"using {name} = {target};")
        else:
            h += header_struct(item[1], section.key, owner, enums)
    h += ["", "#undef DARVO_SOAP_KAYIT", "", f"}} // namespace darvo::edocs::{ns}"]
    if section.key == "ortak":
        h += ["", "// Names the shared records in a port's namespace.", "#define DARVO_EDM_ORTAK_KAYITLAR" + " " * 87 + "\\"]
        names = ["CurrencyCodeContentType" if n is None else n for n in shared_names]
        for i, name in enumerate(names):
            using = f"    using edm_ortak::{name};"
            h.append(using if i + 1 == len(names) else using.ljust(WIDTH - 1) + "\\")
    h += ["", "namespace darvo::edocs::soap {"]
    for name, _ in section_enums:
        h += ["template <>", f"struct EnumAdlari<{ns}::{name}> {{", "    static QStringList adlar();", "};"]
    if section.key == "ortak":
        h += ["template <>", "struct Deger<edm_ortak::CurrencyCodeContentType> {",
              "    static QString yaz(const edm_ortak::CurrencyCodeContentType& v) { return v.kod; }",
              "    static void oku(const QString& s, edm_ortak::CurrencyCodeContentType& v) { v.kod = s.trimmed(); }",
              "};"]
    h += ["} // namespace darvo::edocs::soap", ""]

    c = notice("//") + ["", f'#include "edocs/{section.file}.h"', ""]
    if section_enums:
        c += ["namespace darvo::edocs::soap {", ""]
        for name, values in section_enums:
            c += [f"QStringList EnumAdlari<{ns}::{name}>::adlar()", "{"]
            c += wrap("    return {", [f'QStringLiteral("{wire_name(v)}")' for v in values], "            ", "};")
            c += ["}"]
        c += ["", "} // namespace darvo::edocs::soap", ""]
    c += [f"namespace darvo::edocs::{ns} {{", "",
          "using namespace soap;", "", '#include "edocs/EdmKayitMakrolari.h"', ""]
    for item in section.items:
        if item[0] == "record":
            c += table(item[1])
    c += ["", "#undef RECORD_TABLE", "#undef S", "", f"}} // namespace darvo::edocs::{ns}", ""]
    return "\n".join(h), "\n".join(c)


def section_enums_last(section):
    names = [item[1] for item in section.items if item[0] == "enum"]
    return names[-1] if names else None


def main():
    args, declaration = sys.argv[1:], DECLARATION
    if "--from" in args:
        at = args.index("--from")
        declaration = args[at + 1]
        del args[at : at + 2]
    out = args[0] if args else os.path.join(ROOT, "src", "edocs")
    try:
        sections, owner = read_declaration(declaration)
        if [s.key for s in sections] != list(SECTIONS):
            raise DeclarationError("the sections are ortak, edm and edm_irs, in that order")
        for s in sections:
            for item in s.items:
                if item[0] == "alias":
                    qualified(item[2], s.key, owner, f"alias {item[1]}")
        enums = {}
        for s in sections:
            for item in s.items:
                if item[0] == "enum":
                    enums[item[1]] = item[2]
        shared = []
        for item in sections[0].items:
            shared.append(item[1]["name"] if item[0] == "record" else item[1])
            if item[0] == "enum" and item[1] == section_enums_last(sections[0]):
                shared.append(None)
        files = {}
        for s in sections:
            files[s.file + ".h"], files[s.file + ".cpp"] = write_section(s, owner, enums, shared)
    except DeclarationError as e:
        print(f"gen-edm-records: {e}", file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
