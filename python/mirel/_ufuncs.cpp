// The library's 21 functions as NumPy ufuncs: one loop each, over float32
// arguments and uint32 degrees and orders, calling the C function directly
// for every element. NumPy does the broadcasting, the casts, `out=` and
// `where=`, and releases the GIL around the loops (they touch no Python
// object).
//
// Reports. Every call of an element starts from errno = 0; afterwards errno
// holds the call's outcome (EDOM, ERANGE or untouched), which is counted in
// counters of the calling thread. The package reads and clears them with
// take_reports() after each ufunc call and turns them into warnings or
// exceptions (mirel/__init__.py). A loop gives the caller back the errno it
// had, and the floating-point exception flags too: the library raises
// overflow, underflow and invalid internally on purpose (a double result
// narrowed to an infinite float, a scaled recurrence), and NumPy would
// otherwise report those flags as its own warnings after the loop. Its
// errno outcomes are the library's only reports.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <cerrno>
#include <cfenv>
#include <cstddef>
#include <cstring>
#include <utility>

#include "mirel.h"

namespace {

// EDOM and ERANGE outcomes of this thread's loops since the last take_reports().
struct report_counts {
  npy_intp domain = 0;
  npy_intp range = 0;
};
thread_local report_counts reports;

// The NumPy type of each C argument type.
template <class T>
constexpr char type_code = 0;
template <>
constexpr char type_code<float> = NPY_FLOAT;
template <>
constexpr char type_code<unsigned> = NPY_UINT;
static_assert(sizeof(unsigned) == 4, "degrees and orders are uint32 arrays");

template <class Function>
struct c_signature;
template <class... Arguments>
struct c_signature<float (*)(Arguments...) noexcept> {
  static constexpr int arity = sizeof...(Arguments);
  // Argument types, then the result type.
  static constexpr char types[] = {type_code<Arguments>..., NPY_FLOAT};
};

template <class T>
T load(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Element i: the arguments from their strided arrays, the result into the last.
template <class... Arguments, std::size_t... k>
inline void call_element(float (*function)(Arguments...) noexcept, char* const* data, const npy_intp* steps,
                         npy_intp i, std::index_sequence<k...>) {
  const float r = function(load<Arguments>(data[k] + i * steps[k])...);
  constexpr std::size_t out = sizeof...(Arguments);
  std::memcpy(data[out] + i * steps[out], &r, sizeof r);
}

// The inner loop of the ufunc of `function`.
template <auto function>
void loop(char** data, const npy_intp* dimensions, const npy_intp* steps, void*) {
  int& error = errno;  // this thread's errno, looked up once
  const int saved_errno = error;
  std::fexcept_t saved_flags;
  std::fegetexceptflag(&saved_flags, FE_ALL_EXCEPT);
  npy_intp domain = 0;
  npy_intp range = 0;
  const npy_intp n = dimensions[0];
  for (npy_intp i = 0; i < n; ++i) {
    error = 0;
    call_element(function, data, steps, i, std::make_index_sequence<c_signature<decltype(function)>::arity>{});
    domain += error == EDOM;
    range += error == ERANGE;
  }
  std::fesetexceptflag(&saved_flags, FE_ALL_EXCEPT);
  error = saved_errno;
  reports.domain += domain;
  reports.range += range;
}

// What PyUFunc_FromFuncAndData needs, in static storage (NumPy keeps the
// pointers).
struct ufunc_definition {
  const char* name;
  const char* doc;
  int nin;
  char* types;
  PyUFuncGenericFunction loops[1];
  void* data[1];
};

template <auto function>
ufunc_definition define(const char* name, const char* doc) {
  using signature = c_signature<decltype(function)>;
  return {name, doc, signature::arity, const_cast<char*>(signature::types), {&loop<function>}, {nullptr}};
}

// The raw ufunc of mirel_NAMEf is NAME; the package wraps it as mirel.NAME.
#define MIREL_UFUNC(name) \
  define<&mirel_##name##f>(#name, "mirel_" #name "f over arrays; call mirel." #name ", which checks the degrees and reports")

ufunc_definition definitions[] = {
    MIREL_UFUNC(assoc_laguerre),
    MIREL_UFUNC(assoc_legendre),
    MIREL_UFUNC(beta),
    MIREL_UFUNC(comp_ellint_1),
    MIREL_UFUNC(comp_ellint_2),
    MIREL_UFUNC(comp_ellint_3),
    MIREL_UFUNC(cyl_bessel_i),
    MIREL_UFUNC(cyl_bessel_j),
    MIREL_UFUNC(cyl_bessel_k),
    MIREL_UFUNC(cyl_neumann),
    MIREL_UFUNC(ellint_1),
    MIREL_UFUNC(ellint_2),
    MIREL_UFUNC(ellint_3),
    MIREL_UFUNC(expint),
    MIREL_UFUNC(hermite),
    MIREL_UFUNC(laguerre),
    MIREL_UFUNC(legendre),
    MIREL_UFUNC(riemann_zeta),
    MIREL_UFUNC(sph_bessel),
    MIREL_UFUNC(sph_legendre),
    MIREL_UFUNC(sph_neumann),
};

#undef MIREL_UFUNC

PyObject* take_reports(PyObject*, PyObject*) {
  const report_counts taken = reports;
  reports = report_counts{};
  return Py_BuildValue("(nn)", static_cast<Py_ssize_t>(taken.domain), static_cast<Py_ssize_t>(taken.range));
}

PyMethodDef methods[] = {
    {"take_reports", take_reports, METH_NOARGS,
     "take_reports() -> (domain, range)\n\nThe numbers of EDOM and ERANGE outcomes of this thread's ufunc loops "
     "since the last call, and clears them."},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT, "mirel._ufuncs", "The raw ufuncs of mirel; use the functions of the package mirel.", -1,
    methods, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit__ufuncs(void) {
  import_array1(nullptr);
  import_umath1(nullptr);
  PyObject* module = PyModule_Create(&module_definition);
  if (!module) return nullptr;
  if (PyModule_AddStringConstant(module, "__version__", MIREL_VERSION_STRING) < 0) {
    Py_DECREF(module);
    return nullptr;
  }
  for (ufunc_definition& d : definitions) {
    PyObject* ufunc = PyUFunc_FromFuncAndData(d.loops, d.data, d.types, 1, d.nin, 1, PyUFunc_None, d.name, d.doc, 0);
    if (!ufunc || PyModule_AddObject(module, d.name, ufunc) < 0) {
      Py_XDECREF(ufunc);
      Py_DECREF(module);
      return nullptr;
    }
  }
  return module;
}
