/*
 * Computes the stored form of a password locally with OpenSSL. The key text is folded into 16
 * bytes. The password's UTF-8 bytes are then encrypted with AES-128 in ECB mode with PKCS#7
 * padding. JelszoTitkosit supplies the installation's key. JelszoEllenoriz encrypts the candidate
 * the same way and compares the result with the stored bytes.
 */
#include "jelszotitkositas.h"

#include "telepitesibeallitasok.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

// This is both the AES-128 key length and the cipher's block size, which also sizes the output
// buffer.
constexpr int KulcsHossz = 16;

// The server makes a 16-byte key of any key text: shorter ones are padded
// with zero bytes, longer ones XOR-ed onto the start again and again.
std::array<unsigned char, KulcsHossz> Kulcs16(const QByteArray &kulcs)
{
    // The array is zero-initialised, so a key shorter than 16 bytes ends in zero bytes. Byte i is
    // XOR-ed into position i mod 16. Example: for a 20-byte key, bytes 16..19 land on positions
    // 0..3.
    std::array<unsigned char, KulcsHossz> k{};
    for (qsizetype i = 0; i < kulcs.size(); ++i)
        k[static_cast<size_t>(i % KulcsHossz)] ^= static_cast<unsigned char>(kulcs.at(i));
    return k;
}

// With this deleter the context is freed on every path, including the throw below.
struct CipherTorlo {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

} // namespace

QByteArray JelszoTitkositKulccsal(const QString &jelszo, const QString &kulcs)
{
    std::array<unsigned char, KulcsHossz> k = Kulcs16(kulcs.toUtf8());
    const QByteArray adat = jelszo.toUtf8();

    std::unique_ptr<EVP_CIPHER_CTX, CipherTorlo> ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so the size plus 16 always has room. Example: a 5-byte password
    // gives 16 bytes, a 16-byte one gives 32.
    QByteArray ki(adat.size() + KulcsHossz, Qt::Uninitialized);
    int hossz1 = 0;
    int hossz2 = 0;
    // Each step runs only if the one before it succeeded; a null context from EVP_CIPHER_CTX_new
    // fails the whole chain.
    const bool ok = ctx
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, k.data(), nullptr) == 1
        && EVP_CIPHER_CTX_set_padding(ctx.get(), 1) == 1
        && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(ki.data()), &hossz1,
                             reinterpret_cast<const unsigned char *>(adat.constData()),
                             static_cast<int>(adat.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(ki.data()) + hossz1, &hossz2) == 1;
    // The key copy is wiped before the function returns or throws.
    OPENSSL_cleanse(k.data(), k.size());
    if (!ok)
        throw std::runtime_error("A jelszó titkosítása nem sikerült.");
    // This cuts the spare room down to the bytes the cipher actually produced.
    ki.truncate(hossz1 + hossz2);
    return ki;
}

QByteArray JelszoTitkosit(const QString &jelszo)
{
    return JelszoTitkositKulccsal(jelszo, TTelepitesiBeallitasok::Aktualis().JelszoKulcs);
}

bool JelszoEllenoriz(const QString &jelszo, const QByteArray &tarolt)
{
    // An empty stored value is rejected before any encryption; padding means a real stored form is
    // never empty.
    if (tarolt.isEmpty())
        return false;
    const QByteArray szamitott = JelszoTitkosit(jelszo);
    // Lengths are compared first because CRYPTO_memcmp compares a fixed number of bytes from both
    // buffers.
    return szamitott.size() == tarolt.size()
        && CRYPTO_memcmp(szamitott.constData(), tarolt.constData(), static_cast<size_t>(tarolt.size())) == 0;
}
