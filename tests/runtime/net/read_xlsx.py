#!/usr/bin/env python3
"""Reads a spreadsheet with openpyxl, an independent reader, and prints what
it holds as JSON: the sheet names, every non-empty cell with its type, the
bold cells and the column widths.

    read_xlsx.py FILE
"""
import datetime
import json
import sys

import openpyxl


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    sheet = book.worksheets[0]
    cells, bold = {}, []
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = cell.value
            if isinstance(value, bool):
                kind = "bool"
            elif isinstance(value, (int, float)):
                kind, value = "number", float(value)
            elif isinstance(value, datetime.datetime):
                kind, value = "datetime", value.isoformat()
            else:
                kind = type(value).__name__
            cells[cell.coordinate] = [kind, value]
            if cell.font is not None and cell.font.b:
                bold.append(cell.coordinate)
    widths = {letter: dim.width for letter, dim in sheet.column_dimensions.items() if dim.width}
    print(json.dumps({"sheets": book.sheetnames, "cells": cells, "bold": bold, "widths": widths}))


if __name__ == "__main__":
    main()
