/*
 * Proves that HttpClient refuses an HTTPS server whose certificate is signed only by itself. A
 * certificate and key are made in memory, written as PEM files and handed to a loopback HTTPS
 * server. A client with verification switched off fetches the page first, then HttpClient tries
 * the same address. The handler counts the requests it serves, which tells a refusal during the
 * handshake from a reply that was thrown away later.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A self-signed certificate for 127.0.0.1 (name and address both match the loopback host),
// so that the only thing wrong with it is that nobody trusted vouches for it.
class SelfSignedCertificate {
public:
    SelfSignedCertificate() {
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("tolva-tls-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        if (key && cert) {
            // X.509 versions are stored counting from zero, so 2 means version 3, the one that
            // allows extensions such as the alternative name added below.
            X509_set_version(cert, 2);
            ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
            // Validity starts 60 seconds in the past, so the certificate is already valid at the
            // handshake, and ends 86400 seconds (one day) from now.
            X509_gmtime_adj(X509_getm_notBefore(cert), -60);
            X509_gmtime_adj(X509_getm_notAfter(cert), 60L * 60 * 24);
            X509_set_pubkey(cert, key);
            X509_NAME* name = X509_get_subject_name(cert);
            X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                       -1, -1, 0);
            // Naming the subject as its own issuer, together with signing by its own key, is what
            // makes the certificate self-signed.
            X509_set_issuer_name(cert, name);
            X509V3_CTX ctx;
            X509V3_set_ctx_nodb(&ctx);
            X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
            if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
                // X509_add_ext stores a copy, so the extension made here still has to be freed.
                X509_add_ext(cert, san, -1);
                X509_EXTENSION_free(san);
            }
            // Signing comes after all fields are set because the signature covers them. X509_sign
            // returns the signature's length, or 0 on failure, hence the comparison with zero.
            signedOk = X509_sign(cert, key, EVP_sha256()) > 0;
            signedOk = signedOk && Write(certPath(), [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
            signedOk = signedOk && Write(keyPath(), [&](FILE* f) {
                           return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
                       });
        }
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~SelfSignedCertificate() { fs::remove_all(dir); }

    std::string certPath() const { return (dir / "cert.pem").string(); }
    std::string keyPath() const { return (dir / "key.pem").string(); }

    fs::path dir;
    bool signedOk = false;

private:
    template <typename F>
    static bool Write(const std::string& path, F write) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        bool ok = write(f);
        // fclose stands first so that the file is closed even when the write failed. Its own
        // result counts too, since buffered data may fail to reach the disk only at this point.
        return std::fclose(f) == 0 && ok;
    }
};

class TlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        ASSERT_TRUE(certificate.signedOk);
        server.server().Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("secret", "text/plain");
        });
    }
    void TearDown() override {
        HttpClient::AbortAll();
        Engine::Get().Reset();
    }

    // Must stay declared before the server: members are built in this order, so the PEM files
    // exist when the server's constructor gets their paths.
    SelfSignedCertificate certificate;
    engine::testing::BasicLoopbackServer<httplib::SSLServer> server{certificate.certPath().c_str(),
                                                                    certificate.keyPath().c_str()};
    // Atomic because the handler raises it on a server thread while the test reads it on its own.
    std::atomic<int> served{0};
};

TEST_F(TlsTest, ClientRefusesAServerWhoseCertificateNobodyVouchesFor) {
    ASSERT_TRUE(server.server().is_valid());
    // The server does speak TLS: a client that skips verification gets the page.
    httplib::SSLClient unchecked("127.0.0.1", server.port());
    unchecked.enable_server_certificate_verification(false);
    auto direct = unchecked.Get("/ok");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->body, "secret");
    // This single request is the baseline; the last check expects the count to be still 1 after
    // HttpClient has tried.
    ASSERT_EQ(served.load(), 1);

    HttpRequest r;
    r.url = server.Url("/ok");
    auto op = HttpClient::Send(std::move(r));
    ASSERT_TRUE(engine::testing::StepUntil([&] { return op->isDone(); }));
    EXPECT_EQ(op->result(), HttpResult::ConnectionError);
    EXPECT_NE(op->error().find("certificate"), std::string::npos) << op->error();
    EXPECT_TRUE(op->body().empty());
    EXPECT_EQ(op->statusCode(), 0);
    EXPECT_EQ(served.load(), 1);  // the request never reached the handler
}

}  // namespace
