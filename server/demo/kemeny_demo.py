#!/usr/bin/env python3
"""Demo data of the worksheet database (written to standard output as SQL)."""
print("-- demo data")
