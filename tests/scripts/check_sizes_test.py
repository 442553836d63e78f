#!/usr/bin/env python3
"""Runs scripts/check-sizes on small trees and checks what it finds: a class of 51 member
functions and a file of 601 lines fail, a class of 50 and a file of 600 pass, and the declarations
that are not member functions of the class are not counted."""

import os
import sys
import tempfile

from script_cases import check_case, write_files

# Eleven member functions in the forms that are easy to miss, beside declarations that must not
# count: data members (a function object, one initialised by a call, a function pointer), an alias,
# a friend, a static assertion and a nested class with functions of its own.
AWKWARD = """
    template <typename T>
    using Hook = std::function<T(const std::string& page)>;
    static_assert(sizeof(int) == 4, "int (four bytes)");
    std::function<void(int)> on_change;
    Hook<bool> enabled_hook;
    int width_ = compute(3, 4);
    std::array<int, 2> sizes_{size(1), size(2)};
    int (*callback_)(int);
    friend bool operator==(const Awkward&, const Awkward&);
    friend class Other;
    struct Inner {
        void inner_one();
        void inner_two() { }
    };
    enum class Step { one, two };
    const char* text_ = "void fake(); struct S { void g(); };";
    // void commented_out();

public:
    Awkward() : width_(1), sizes_{2, 3} { }
    Awkward(const Awkward&) = delete;
    Awkward& operator=(const Awkward&) = delete;
    ~Awkward();
    bool operator()(int a, int b) const { return a < b; }
    explicit operator bool() const;
    template <typename T, typename = std::enable_if_t<(sizeof(T) > 1)>>
    T read() const;
    [[nodiscard]] decltype(auto) twice(int x) { return x * 2; }
    auto later() -> std::vector<int>;
    void over(int);
    void over(float) noexcept;
"""
AWKWARD_FUNCTIONS = 11


def plain_functions(count, first=0):
    return "".join(f"    void plain_{index}();\n" for index in range(first, first + count))


def awkward_class(functions):
    return ("#include <functional>\n#define NOT_A_CLASS(x) struct x { void a(); }\n"
            "namespace n {\nclass Awkward final : public Base<int> {\n" + AWKWARD +
            plain_functions(functions - AWKWARD_FUNCTIONS) + "};\n}  // namespace n\n")


def lines(count):
    return "".join(f"// line {index}\n" for index in range(count))


def nested_class(functions):
    return ("struct Outer {\n    void outer();\n    struct Inner {\n" + plain_functions(functions) +
            "    };\n};\n")


CASES = [
    ("a class of 50 member functions", {"src/a/awkward.h": awkward_class(50)}, 0, []),
    (
        "a class of 51",
        {"src/a/awkward.h": awkward_class(51)},
        1,
        ["src/a/awkward.h:4: Awkward has 51 member functions, above 50"],
    ),
    (
        "a class of 51 defined in a source file, under a qualified name",
        {"src/a/impl.cpp": "\n\nstruct Decoder::Impl {\n" + plain_functions(51) + "};\n"},
        1,
        ["src/a/impl.cpp:3: Decoder::Impl has 51 member functions, above 50"],
    ),
    (
        "a nested class is counted on its own, named with the class around it",
        {"src/a/nested.h": nested_class(51), "src/a/fine.h": nested_class(49)},
        1,
        ["src/a/nested.h:3: Outer::Inner has 51 member functions, above 50"],
    ),
    (
        "files of 600 lines pass and files of 601 fail, wherever code lives",
        {"src/a/long.cpp": lines(601), "src/a/ok.h": lines(600), "tests/a/long_test.cpp": lines(601),
         "tool/a/data.inc": lines(700), "docs/long.h": lines(700)},
        1,
        ["src/a/long.cpp: 601 lines, above 600", "tests/a/long_test.cpp: 601 lines, above 600"],
    ),
]


def make_tree(root, files):
    os.makedirs(os.path.join(root, "src"))
    write_files(root, files)


def main():
    script = sys.argv[1]
    failures = 0
    for name, files, status, wanted in CASES:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, files)
            failures += not check_case(script, root, name, status, wanted)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
