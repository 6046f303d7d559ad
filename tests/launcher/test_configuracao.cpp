// execomando.conf: a seção do produto, a padrão e o que falta, dito numa linha.
#include "auxiliares/arquivos_teste.h"
#include "launcher/configuracao.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// CRLF endings, # and ; comment lines and spaces around = must all be tolerated; tempo_conexao is
// set before any section and again inside Varejo.
const char* const kConf = "\xEF\xBB\xBF# produtos\r\n"
                          "padrao=Varejo\r\n"
                          "tempo_conexao=7\r\n"
                          "\r\n"
                          "[Tessora]\r\n"
                          "servidor = 10.0.0.5/3051\r\n"
                          "banco=/dados/tessora.fdb\r\n"
                          "; comentário\r\n"
                          "[Varejo]\r\n"
                          "servidor=\r\n"
                          "banco=/dados/varejo.fdb\r\n"
                          "tempo_conexao=3\r\n";

} // namespace

// Cases show the section is picked by the request, case-insensitively, else by padrao=, else the
// first section; a section's own tempo_conexao beats the one before any section, and 10 applies
// when none is valid.
TEST(Configuracao, SecaoDoProdutoPadraoEAvisos)
{
  PastaTemporaria tmp;
  const std::string conf = tmp / "execomando.conf";
  const struct
  {
    const char* nome;
    const char* conteudo; // nullptr: sem arquivo
    const char* pedido;
    SituacaoConf situacao;
    const char* produto;
    const char* servidor;
    const char* banco;
    // produto_desconhecido still gets 7 from the line before the sections, while cases without
    // such a line get 10.
    int tempo;
    // Empty when the section was found; otherwise one line naming the file and ending with the
    // same request for server and database.
    std::string aviso;
  } casos[] = {
      {"padrao_da_linha", kConf, "", SituacaoConf::Lida, "Varejo", "", "/dados/varejo.fdb", 3, ""},
      {"pedido_sem_caixa", kConf, "TESSORA", SituacaoConf::Lida, "Tessora", "10.0.0.5/3051",
       "/dados/tessora.fdb", 7, ""},
      {"sem_linha_padrao_a_primeira", "[A]\nbanco=a.fdb\n[B]\nbanco=b.fdb\n", "", SituacaoConf::Lida, "A", "",
       "a.fdb", 10, ""},
      {"tempo_invalido_fica_o_padrao", "tempo_conexao=0\n[A]\nbanco=a\n[B]\ntempo_conexao=abc\n", "B",
       SituacaoConf::Lida, "B", "", "", 10, ""},
      {"produto_desconhecido", kConf, "Nada", SituacaoConf::ProdutoDesconhecido, "Nada", "", "", 7,
       "O produto \"Nada\" não tem seção em " + conf + ". Informe o servidor e o banco."},
      {"padrao_sem_secao", "padrao=Sumido\n[A]\nbanco=a\n", "", SituacaoConf::ProdutoDesconhecido, "Sumido",
       "", "", 10, "O produto \"Sumido\" não tem seção em " + conf + ". Informe o servidor e o banco."},
      {"sem_produtos", "padrao=A\n", "A", SituacaoConf::SemProdutos, "A", "", "", 10,
       conf + " não tem nenhum produto. Informe o servidor e o banco."},
      {"arquivo_ausente", nullptr, "Tessora", SituacaoConf::ArquivoAusente, "Tessora", "", "", 10,
       "Sem " + conf + ". Informe o servidor e o banco."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Removing first keeps a file written by an earlier case from leaking into the nullptr case.
    std::filesystem::remove(std::filesystem::u8path(conf));
    if (c.conteudo)
      GravarArquivo(conf, c.conteudo);
    // The request is passed as given; an empty string means no product was asked for.
    const ConfProduto r = LerConfProduto(conf, c.pedido);
    EXPECT_EQ(r.situacao, c.situacao);
    EXPECT_EQ(r.produto, c.produto);
    EXPECT_EQ(r.servidor, c.servidor);
    EXPECT_EQ(r.banco, c.banco);
    EXPECT_EQ(r.tempoConexao, c.tempo);
    EXPECT_EQ(r.aviso, c.aviso);
  }
}

TEST(Configuracao, ArquivoIlegivelDizPorqueEDeixaOsPadroesVazios)
{
  PastaTemporaria tmp;
  // Uma pasta no lugar do arquivo: abrir ou ler falha com um erro que não é "não existe".
  const std::string conf = tmp / "execomando.conf";
  std::filesystem::create_directory(std::filesystem::u8path(conf));
  const ConfProduto r = LerConfProduto(conf, "");
  // The test checks only that the path and the closing request appear in the warning, not its
  // exact wording.
  EXPECT_EQ(r.situacao, SituacaoConf::ArquivoIlegivel);
  EXPECT_TRUE(r.servidor.empty() && r.banco.empty());
  EXPECT_NE(r.aviso.find(conf), std::string::npos) << r.aviso;
  EXPECT_NE(r.aviso.find(". Informe o servidor e o banco."), std::string::npos) << r.aviso;
}
