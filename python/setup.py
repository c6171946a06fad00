"""Builds the extension module with the CMake build of the library in the parent directory.

The module links the static library built from the same sources with the
library's own floating-point flags, so that its results are the C library's
bit for bit. Needs cmake and a C++17 compiler besides NumPy's headers.
"""
import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(mirel VERSION (\d+\.\d+\.\d+)", f.read()).group(1)


class cmake_build(build_ext):
    def build_extension(self, ext):
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        configure = [
            "cmake", "-S", SOURCE, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
            "-DMIREL_BUILD_TESTS=OFF", "-DMIREL_BUILD_EXAMPLES=OFF", "-DMIREL_BUILD_TOOL=OFF",
            "-DMIREL_BUILD_PYTHON=ON", "-DMIREL_PYTHON_REQUIRED=ON", f"-DPython3_EXECUTABLE={sys.executable}",
        ]
        compile_ = ["cmake", "--build", build, "--target", "mirel_python"]
        if "CMAKE_BUILD_PARALLEL_LEVEL" not in os.environ:
            compile_ += ["--parallel", str(os.cpu_count() or 1)]
        subprocess.run(configure, check=True)
        subprocess.run(compile_, check=True)
        built = os.path.join(build, "python", "mirel", os.path.basename(self.get_ext_filename(ext.name)))
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(built, target)


setup(
    version=project_version(),
    ext_modules=[Extension("mirel._ufuncs", sources=[])],
    cmdclass={"build_ext": cmake_build},
)
