#!/usr/bin/python3
"""Writes the ".xls" (BIFF8) workbooks the invoice import tests read.

Run from anywhere: /usr/bin/python3 tests/invoices/data/make_xls_fixtures.py
(needs Debian's python3-xlwt). The files are committed; run it again only to change
them, and keep the rows in step with tests/invoices/invoice_import_test.cpp,
which writes the same rows as ".xlsx".
"""
import datetime
import os

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

DATE = xlwt.easyxf(num_format_str="DD.MM.YYYY")
TWO_DECIMALS = xlwt.easyxf(num_format_str="#,##0.00")

HEADING = ["Tarih", "Fatura No", "Cari", "Stok", "Açıklama", "Birim", "Miktar", "Fiyat"]

D10 = datetime.date(2026, 3, 10)
D11 = datetime.date(2026, 3, 11)
D12 = datetime.date(2026, 3, 12)

# date, number, customer, stock, quantity, price: a date is written as a
# date cell, text as text, an int or float as a number.
ROWS = [
    (D10, "ABC45", "Ali Veli", "Kalem", 3, 12.5),
    (D10, "ABC45", "Ali Veli", "Defter", "2,5", "10,75"),
    (D10, "ABC45", "Ali Veli", "Silgi", 1, 0.29),
    (D11, "XYZ7", "Ayşe Kaya", "Kalem", 1, 12.5),
    (D11, "ABC45", "Ali Veli", "Kalem", 1, 12.5),
    (D12, "DEF1", "Ali Veli", "Yok Böyle", 1, 5),
    ("31.02.2026", "GHI2", "Ali Veli", "Kalem", 1, 5),
    (D12, "AB", "Ali Veli", "Kalem", 1, 5),
    (D12, "JKL3", "Ali Veli", "Kalem", "1.234,5", 5),
    ("13.03.2026", "JKL4", "Ali Veli", "Kalem", 2, "7,5"),
]


def put(ws, r, c, v):
    if isinstance(v, datetime.date):
        ws.write(r, c, v, DATE)
    elif isinstance(v, float):
        ws.write(r, c, v, TWO_DECIMALS)
    else:
        ws.write(r, c, v)


def import_workbook(path):
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Faturalar")
    for c, h in enumerate(HEADING):
        ws.write(0, c, h)
    for r, (tarih, no, cari, stok, miktar, fiyat) in enumerate(ROWS, start=1):
        put(ws, r, 0, tarih)
        put(ws, r, 1, no)
        put(ws, r, 2, cari)
        put(ws, r, 3, stok)
        put(ws, r, 6, miktar)
        put(ws, r, 7, fiyat)
    # A second sheet is never read.
    other = wb.add_sheet("Diger")
    other.write(0, 0, "okunmaz")
    wb.save(path)


def cell_kinds_workbook(path):
    """One cell of each kind the reader tells apart, and a far cell."""
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Hucreler")
    ws.write(0, 0, "Şişli Çarşı")
    ws.write(0, 1, 42)
    ws.write(0, 2, 0.1 + 0.2)
    ws.write(0, 3, datetime.date(2026, 3, 10), DATE)
    ws.write(0, 4, datetime.datetime(2026, 3, 10, 14, 30, 5), xlwt.easyxf(num_format_str="DD.MM.YYYY HH:MM:SS"))
    ws.write(0, 5, -1234.5, TWO_DECIMALS)
    ws.write(19, 9, "son")
    wb.save(path)


if __name__ == "__main__":
    import_workbook(os.path.join(HERE, "fatura_import.xls"))
    cell_kinds_workbook(os.path.join(HERE, "hucre_turleri.xls"))
