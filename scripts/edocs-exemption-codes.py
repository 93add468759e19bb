#!/usr/bin/env python3
"""Writes src/edocs/data/istisna_kodlari.tsv: the tax exemption codes of the
authority's code list (TaxExemptionReasonCodeType in UBL-TR_Codelist.xml of
the reference data), in ascending order. Texts only for the codes whose text
the program has always shown; the others stay empty rather than guessed."""
import pathlib
import re
import sys

here = pathlib.Path(__file__).resolve().parent
codelist = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
    here.parent.parent / 'shared/refdata/efatura-paketi/schematron/UBL-TR_Codelist.xml'
text = codelist.read_text(encoding='utf-8')
values = re.search(r'name="TaxExemptionReasonCodeType" value="([^"]*)"', text).group(1)
codes = sorted({c for c in values.strip("',").split(',') if c})
own = {
    '101': 'İhracat İstisnası',
    '151': 'ÖTV - İstisna Olmayan Diğer',
    '301': '11/1-a Mal İhracatı',
    '351': 'KDV - İstisna Olmayan Diğer',
    '701': '3065 s. KDV Kanununun 11/1-c md. Kapsamındaki İhraç Kayıtlı Satış',
}
out = here.parent / 'src/edocs/data/istisna_kodlari.tsv'
out.write_text(''.join(f'{c}\t{own.get(c, "")}\n' for c in codes), encoding='utf-8')
