"""Runs the package's pytest suite for ctest; exits with 77 (skipped) without pytest."""
import os
import sys

try:
    import pytest
except ImportError:
    print("skipped: pytest is not installed (Debian package python3-pytest)")
    sys.exit(77)

sys.exit(pytest.main(["-q", "-p", "no:cacheprovider", "-W", "error", os.path.dirname(os.path.abspath(__file__))]))
