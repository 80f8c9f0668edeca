#include "engine/dynlib/OnUseLibraries.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>

// Every function of the on-use libraries is defined here as a jump through its slot. A slot
// first holds the function's first-call path: it saves the argument registers, opens the
// library, finds the function, stores its address in the slot, restores the registers and
// jumps there, so the first call arrives with its arguments untouched (variadic and
// stack-passed ones too). Later calls cost one indirect jump. The symbols are hidden: the
// executable does not export them, so the libraries themselves never bind to these jumps.

namespace {

#define TOLVA_ON_USE_LIBRARY(index, soname) soname,
#define TOLVA_ON_USE_SYMBOL(library, name)
constexpr const char* kSonames[] = {
#include "engine/dynlib/OnUseSymbols.inc"
};
#undef TOLVA_ON_USE_LIBRARY
#undef TOLVA_ON_USE_SYMBOL
constexpr size_t kLibraries = std::size(kSonames);

std::mutex& Mutex() {
    // survives Engine::Reset: a lock holds no value
    static std::mutex m;
    return m;
}
// survives Engine::Reset: the shared libraries stay open for the process
void* g_handles[kLibraries] = {};

void* OpenLocked(size_t index, std::string& error) {
    if (index >= kLibraries) {
        error = "no such library";
        return nullptr;
    }
    if (!g_handles[index]) {
        g_handles[index] = dlopen(kSonames[index], RTLD_LAZY | RTLD_LOCAL);
        if (!g_handles[index]) {
            const char* why = dlerror();
            error = std::string("cannot open ") + kSonames[index] + ": " + (why ? why : "unknown error");
        }
    }
    return g_handles[index];
}

void* FindLocked(size_t index, const char* name, std::string& error) {
    void* handle = OpenLocked(index, error);
    if (!handle) return nullptr;
    dlerror();
    void* fn = dlsym(handle, name);
    if (!fn) error = std::string(kSonames[index]) + " has no function " + name;
    return fn;
}

}  // namespace

// What the first-call path of one function is given (laid out by the assembly below).
struct OnUseSymbol {
    void** slot;
    const char* name;
    uint64_t library;
};

// Called from the first-call path with the function's descriptor; answers its address. A
// library that is missing (or lacks the function) ends the process with the reason, as the
// dynamic loader did when the library was linked in.
extern "C" __attribute__((visibility("hidden"))) void* tolva_on_use_bind(const OnUseSymbol* symbol) {
    std::string error;
    void* fn = nullptr;
    {
        std::lock_guard lock(Mutex());
        fn = FindLocked(symbol->library, symbol->name, error);
    }
    if (!fn) {
        std::fprintf(stderr, "tolva: cannot call %s: %s\n", symbol->name, error.c_str());
        std::abort();
    }
    __atomic_store_n(symbol->slot, fn, __ATOMIC_RELEASE);
    return fn;
}

// The shared first-call path. %r11 holds the descriptor. On entry the stack is as the caller
// left it plus the return address; it is the same again when it jumps to the function.
asm(R"(
    .text
    .p2align 4
    .type tolva_on_use_first_call, @function
tolva_on_use_first_call:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset %rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register %rbp
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    pushq %r11
    subq $128, %rsp
    movups %xmm0, 0(%rsp)
    movups %xmm1, 16(%rsp)
    movups %xmm2, 32(%rsp)
    movups %xmm3, 48(%rsp)
    movups %xmm4, 64(%rsp)
    movups %xmm5, 80(%rsp)
    movups %xmm6, 96(%rsp)
    movups %xmm7, 112(%rsp)
    movq %r11, %rdi
    call tolva_on_use_bind
    movq %rax, %r11
    movups 0(%rsp), %xmm0
    movups 16(%rsp), %xmm1
    movups 32(%rsp), %xmm2
    movups 48(%rsp), %xmm3
    movups 64(%rsp), %xmm4
    movups 80(%rsp), %xmm5
    movups 96(%rsp), %xmm6
    movups 112(%rsp), %xmm7
    addq $136, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    popq %rbp
    .cfi_def_cfa %rsp, 8
    jmp *%r11
    .cfi_endproc
    .size tolva_on_use_first_call, .-tolva_on_use_first_call
)");

// One function: its jump, its first-call entry, its slot, its descriptor and its name.
#define TOLVA_ON_USE_LIBRARY(index, soname)
#define TOLVA_ON_USE_SYMBOL(library, name)                                              \
    asm(".text\n"                                                                       \
        ".globl " #name                                                                 \
        "\n"                                                                            \
        ".hidden " #name                                                                \
        "\n"                                                                            \
        ".type " #name                                                                  \
        ", @function\n"                                                                 \
        ".p2align 4\n" #name                                                            \
        ":\n"                                                                           \
        "    endbr64\n"                                                                 \
        "    jmp *tolva_on_use_slot_" #name                                             \
        "(%rip)\n"                                                                      \
        ".size " #name ", .-" #name                                                     \
        "\n"                                                                            \
        "tolva_on_use_first_" #name                                                     \
        ":\n"                                                                           \
        "    endbr64\n"                                                                 \
        "    leaq tolva_on_use_symbol_" #name                                           \
        "(%rip), %r11\n"                                                                \
        "    jmp tolva_on_use_first_call\n"                                             \
        ".data\n"                                                                       \
        ".p2align 3\n"                                                                  \
        "tolva_on_use_slot_" #name                                                      \
        ":\n"                                                                           \
        "    .quad tolva_on_use_first_" #name                                           \
        "\n"                                                                            \
        "tolva_on_use_symbol_" #name                                                    \
        ":\n"                                                                           \
        "    .quad tolva_on_use_slot_" #name ", tolva_on_use_name_" #name ", " #library \
        "\n"                                                                            \
        ".section .rodata.str1.1,\"aMS\",@progbits,1\n"                                 \
        "tolva_on_use_name_" #name                                                      \
        ":\n"                                                                           \
        "    .asciz \"" #name                                                           \
        "\"\n"                                                                          \
        ".text\n");
#include "engine/dynlib/OnUseSymbols.inc"
#undef TOLVA_ON_USE_LIBRARY
#undef TOLVA_ON_USE_SYMBOL

namespace engine {

std::vector<std::string> OnUseLibraries::Loaded() {
    std::vector<std::string> loaded;
    for (const char* soname : kSonames) {
        // RTLD_NOLOAD only answers a library that is in already, opened on use or as another's
        // dependency (SDL2 comes in with SDL2_image).
        if (void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD)) {
            loaded.emplace_back(soname);
            dlclose(handle);
        }
    }
    return loaded;
}

void OnUseLibraries::OpenAll() {
    std::lock_guard lock(Mutex());
    for (size_t i = 0; i < kLibraries; ++i) {
        std::string error;
        if (!OpenLocked(i, error)) std::fprintf(stderr, "tolva: %s\n", error.c_str());
    }
}

void* OnUseLibraries::Find(const std::string& soname, const std::string& function, std::string& error) {
    std::lock_guard lock(Mutex());
    for (size_t i = 0; i < kLibraries; ++i)
        if (soname == kSonames[i]) return FindLocked(i, function.c_str(), error);
    error = soname + " is not loaded on use";
    return nullptr;
}

}  // namespace engine
