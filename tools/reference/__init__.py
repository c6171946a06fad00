"""Reference tables, one module a family; see tools/gen_reference.py."""
