// Owners of the COM value types the XML document passes around.
#pragma once

#include <oleauto.h>
#include <windows.h>

#include <string>
#include <string_view>

namespace xmldom {

// A BSTR, freed in the destructor.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text)
        : b_(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { ::SysFreeString(b_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR Get() const { return b_; }
    // For calls that return a new BSTR through an out-parameter.
    BSTR* Receive() {
        ::SysFreeString(b_);
        b_ = nullptr;
        return &b_;
    }
    // The text, which may hold NUL characters; empty for a null BSTR.
    std::wstring Text() const { return b_ ? std::wstring(b_, ::SysStringLen(b_)) : std::wstring(); }

private:
    BSTR b_ = nullptr;
};

// A VARIANT, cleared in the destructor.
class Variant {
public:
    Variant() { ::VariantInit(&v_); }
    ~Variant() { ::VariantClear(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    static void MakeBool(Variant& out, bool value) {
        ::VariantClear(&out.v_);
        out.v_.vt = VT_BOOL;
        out.v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    static void MakeInt(Variant& out, LONG value) {
        ::VariantClear(&out.v_);
        out.v_.vt = VT_I4;
        out.v_.lVal = value;
    }

    VARIANT& Get() { return v_; }
    VARIANT* Receive() {
        ::VariantClear(&v_);
        return &v_;
    }
    // The text of a string variant; empty for any other kind.
    std::wstring Text() const {
        return v_.vt == VT_BSTR && v_.bstrVal ? std::wstring(v_.bstrVal, ::SysStringLen(v_.bstrVal)) : std::wstring();
    }

private:
    VARIANT v_;
};

}  // namespace xmldom
