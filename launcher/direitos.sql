/* Tabelas de direitos do Execomando no banco da aplicação. Rode como dono do banco:
     isql-fb -user SYSDBA -i launcher/direitos.sql SERVIDOR:BANCO
   LOGIN é o nome do usuário no Firebird como CURRENT_USER o dá (maiúsculas para um nome criado
   sem aspas): é o servidor quem autentica, e a aplicação só lê os direitos de quem entrou. */

CREATE TABLE USUARIO_APLICACAO (
  LOGIN         VARCHAR(63) NOT NULL PRIMARY KEY,
  ACESSO        BOOLEAN DEFAULT FALSE NOT NULL,
  ADMINISTRADOR BOOLEAN DEFAULT FALSE NOT NULL
);

/* VALOR é um caractere: o direito "dirnExecomando" abre o executor com o valor '8'. */
CREATE TABLE DIREITO_USUARIO (
  LOGIN   VARCHAR(63) NOT NULL REFERENCES USUARIO_APLICACAO (LOGIN) ON DELETE CASCADE,
  DIREITO VARCHAR(63) NOT NULL,
  VALOR   CHAR(1) CHARACTER SET UTF8 NOT NULL,
  PRIMARY KEY (LOGIN, DIREITO)
);

/* Todos leem, ninguém além do dono escreve: um usuário não pode se dar direitos. */
GRANT SELECT ON USUARIO_APLICACAO TO PUBLIC;
GRANT SELECT ON DIREITO_USUARIO TO PUBLIC;
COMMIT;
