#!/usr/bin/env python3
"""Demo data of the warehouse database (SQL on standard output)."""
print("-- demo data")
