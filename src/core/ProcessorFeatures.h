#pragma once

// Which vector instructions this machine can run, for the kernels that
// choose their code at run time (the check values, the scans that locate
// the areas). Each such kernel keeps portable code for other machines.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KESTRIX_X86_DISPATCH 1
#include <immintrin.h>
// glibc 2.36's header spells C's boolean type `_Bool`, which clang's C++
// rejects; clang builds (the fuzzing ones) ask the compiler's runtime instead.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#include <sys/platform/x86.h>
#endif

namespace kestrix::detail {

// Whether the processor and the system can run the named instructions. The C
// library's loader has asked the processor already; __builtin_cpu_supports
// would ask again from a constructor in every run of every command, a few
// dozen cpuid instructions that a virtual machine traps, about 0.1 ms.
#if defined(CPU_FEATURE_ACTIVE)
inline bool CanRunAvx2() { return CPU_FEATURE_ACTIVE(AVX2); }
inline bool CanRunClmul() { return CPU_FEATURE_ACTIVE(PCLMULQDQ) && CPU_FEATURE_ACTIVE(SSSE3); }
#else
inline bool CanRunAvx2() { return __builtin_cpu_supports("avx2"); }
inline bool CanRunClmul() { return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3"); }
#endif

}  // namespace kestrix::detail
#endif
